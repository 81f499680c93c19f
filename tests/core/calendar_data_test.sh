#!/usr/bin/env bash
# The calendar data files and their generator: a malformed line stops the
# build with the file and line at fault; the real files go through.
set -u
tool=${1:?make_core_data.py}
data=${2:?res/data}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
terms=$data/solar-terms.tsv
holidays=$data/holidays.tsv
names=$data/almanac-names.tsv
yiji=$data/almanac-yi-ji.tsv

# name, expected message part, then the terms, holidays, almanac names and
# 宜忌 files to try (the last two the real ones unless given)
expect_failure() {
  local err
  err=$(python3 -B "$tool" "$3" "$4" "${5:-$names}" "${6:-$yiji}" "$dir/out.h" 2>&1 >/dev/null)
  if [ $? -eq 0 ] || [[ $err != *"$2"* ]]; then echo "FAIL $1: $err"; fail=1; fi
}
changed() {  # file, sed script -> a changed copy
  local out
  out="$dir/$(basename "$1").$RANDOM"
  sed "$2" "$1" >"$out"
  echo "$out"
}

python3 -B "$tool" "$terms" "$holidays" "$names" "$yiji" "$dir/out.h" || { echo "FAIL the real files"; fail=1; }
grep -q 'kHolidayDays\[834\]' "$dir/out.h" || { echo "FAIL 834 holiday days"; fail=1; }
grep -q 'kYiJi\[720\]' "$dir/out.h" || { echo "FAIL 720 宜忌 rows"; fail=1; }

line=$(grep -n $'^2025-01-26\t' "$holidays" | cut -d: -f1)
expect_failure "a working day on a weekday" ":$line: 2025-01-27 is a working day anyway" \
  "$terms" "$(changed "$holidays" 's/^2025-01-26\t班/2025-01-27\t班/')"
expect_failure "days out of order" "is not after the line before it" \
  "$terms" "$(changed "$holidays" 's/^2025-02-08\t/2025-01-02\t/')"
expect_failure "an unknown mark" ":$line: expected" "$terms" "$(changed "$holidays" 's/^2025-01-26\t班/2025-01-26\tX/')"
expect_failure "no such day" "no such day: 2025-02-30" "$terms" "$(changed "$holidays" 's/^2025-02-08\t/2025-02-30\t/')"
expect_failure "a year missing" "no days for [2010]" "$terms" "$(changed "$holidays" '/^2010-/d')"
expect_failure "a term missing" "term 7 of 2025 is 谷雨, not 清明" "$(changed "$terms" '/^2025-04-04 /d')" "$holidays"
expect_failure "the last term missing" "must hold all 24 terms" "$(changed "$terms" '/^2050-12-22 /d')" "$holidays"
expect_failure "a term misnamed" "is 清明节, not 清明" \
  "$(changed "$terms" 's/^\(2025-04-04 ..:..\)\t清明$/\1\t清明节/')" "$holidays"
expect_failure "a term in the wrong month" "out of its place" "$(changed "$terms" 's/^2025-04-04 /2025-05-04 /')" \
  "$holidays"
expect_failure "a bad time" "no such time" "$(changed "$terms" 's/^2025-04-04 ..:../2025-04-04 25:00/')" "$holidays"

line=$(grep -n $'^寅\t甲子\t' "$yiji" | cut -d: -f1)
expect_failure "a 宜忌 row missing" "found 719 rows" "$terms" "$holidays" "$names" "$(changed "$yiji" "${line}d")"
expect_failure "a 宜忌 row twice" ":$((line + 1)): 寅 甲子 again" "$terms" "$holidays" "$names" \
  "$(changed "$yiji" "$((line + 1))s/^寅\t乙丑/寅\t甲子/")"
expect_failure "markup for an activity" ":$line: not an activity: '<b>'" "$terms" "$holidays" "$names" \
  "$(changed "$yiji" "${line}s/\t嫁娶 /\t<b> /")"
expect_failure "no such stem-branch" ":$line: expected" "$terms" "$holidays" "$names" \
  "$(changed "$yiji" "${line}s/^寅\t甲子/寅\t甲丑/")"
expect_failure "an activity twice in a list" ":$line: an activity twice" "$terms" "$holidays" "$names" \
  "$(changed "$yiji" "${line}s/\t嫁娶 祭祀 /\t嫁娶 嫁娶 /")"
expect_failure "a god neither 黄道 nor 黑道" "expected '值神" "$terms" "$holidays" \
  "$(changed "$names" 's/^值神\t青龙\t黄道$/值神\t青龙\t吉/')"
expect_failure "a god missing" "12 值神 lines expected, found 11" "$terms" "$holidays" "$(changed "$names" '/^值神\t勾陈/d')"
expect_failure "a 彭祖 line of another stem" "the line of 甲 begins with another" "$terms" "$holidays" \
  "$(changed "$names" 's/^彭祖\t甲\t甲/彭祖\t甲\t乙/')"
expect_failure "pentads of no term" "'冬节' is no solar term" "$terms" "$holidays" \
  "$(changed "$names" 's/^物候\t冬至\t/物候\t冬节\t/')"
exit $fail
