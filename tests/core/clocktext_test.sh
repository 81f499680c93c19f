#!/usr/bin/env bash
# The clocktext command: output, line counts and exit codes.
set -u
ct=${CLOCKTEXT:?}
fail=0
check() {  # name, expected, actual
  if [ "$2" != "$3" ]; then echo "FAIL $1"; echo " expected: $2"; echo "   actual: $3"; fail=1; fi
}
check "two lines" $'2011-12-12  18:18\n十一月十八 周一' \
  "$("$ct" --at 2011-12-12T18:18:00 'yyyy-mm-dd  HH:ff\nMD ddd')"
out=$("$ct" --at 2011-12-12T18:18 'HH:ff'; echo "|")
check "one-line format prints an empty second line" $'18:18\n\n|' "$out"
check "lunar range" $'2025-04-27\t2025\t3\t30\n2025-04-28\t2025\t4\t1' \
  "$("$ct" --lunar-range 2025-04-27 2025-04-28)"
check "texts" $'2011年12月12日\n周一\n辛卯(兔)年\n十一月十八' "$("$ct" --texts 2011-12-12)"
check "texts: the lunar year before 春节" $'2027年1月4日\n周一\n丙午(马)年\n十一月廿七' "$("$ct" --texts 2027-01-04)"
# The year's name on 1 January, 除夕 and 春节 of every year of the tables, as
# lunar-javascript names it.
wrong=0 days=0
while IFS=$'\t' read -r date _ stembranch animal; do
  case $date in '#'*|'') continue ;; esac
  days=$((days + 1))
  got=$("$ct" --texts "$date" | sed -n 3p)
  if [ "$got" != "$stembranch($animal)年" ]; then
    [ $wrong -lt 5 ] && echo "FAIL texts $date: $got, not $stembranch($animal)年"
    wrong=$((wrong + 1))
  fi
done < "${FIXTURES:?}/lunar-years-lunar-javascript.tsv"
check "texts: the lunar year on 450 days" "450 0" "$days $wrong"
check "range length" 55 "$("$ct" --lunar-range 2023-03-01 2023-04-24 | wc -l)"
terms=$("$ct" --terms 2025)
check "terms: 24 lines" 24 "$(printf '%s\n' "$terms" | wc -l)"
check "terms: the first, 清明 and the last" $'2025-01-05\t小寒\n2025-04-04\t清明\n2025-12-21\t冬至' \
  "$(printf '%s\n' "$terms" | sed -n '1p;7p;24p')"
check "terms: in date order" "$terms" "$(printf '%s\n' "$terms" | sort)"
check "terms: the table's ends" $'1901-01-06\t小寒\n2050-12-22\t冬至' \
  "$("$ct" --terms 1901 | head -1; "$ct" --terms 2050 | tail -1)"
check "days" $'2025-10-06\t中秋\t休\t中秋\t\t\t中秋假期\t2025-10-08 寒露\n2025-10-07\t十六\t休\t\t\t\t国庆节假期\t2025-10-08 寒露' \
  "$("$ct" --days 2025-10-06 2025-10-07)"
check "days: a working Saturday, 冬至 and 数九" \
  $'2025-10-11\t二十\t班\t\t\t\t国庆节调休上班\t2025-10-23 霜降\n2025-12-21\t冬至\t\t\t冬至\t一九第1天\t\t2026-01-05 小寒' \
  "$("$ct" --days 2025-10-11 2025-10-11; "$ct" --days 2025-12-21 2025-12-21)"
check "days: one line a day" 366 "$("$ct" --days 2024-01-01 2024-12-31 | wc -l)"
check "almanac: every item, in order" \
  $'宜\t冠笄 纳财 掘井 开池 出火 安床 交易 立券 畋猎 结网 理发 放水\n忌\t安门 动土 破土 行丧 安葬 成服\n冲\t冲牛(丁丑) 煞西\n值神\t勾陈(黑道)\n建除\t危\n彭祖\t癸不词讼理弱敌强 未不服药毒气入肠\n物候\t水泉动\n九伏\t二九第5天' \
  "$("$ct" --almanac 2050-01-03)"
check "almanac: 初伏, and no count on an ordinary day; the range's ends" $'九伏\t初伏第3天\n九伏\t\n值神\t玉堂(黄道)\n值神\t明堂(黄道)' \
  "$("$ct" --almanac 2025-07-22 | tail -1; "$ct" --almanac 2025-10-06 | tail -1
    "$ct" --almanac 1901-01-01 | sed -n 4p; "$ct" --almanac 2050-12-31 | sed -n 4p)"
check "occurrences: 闰四月初十, in the leap month in 2020 only" $'2019-05-14\n2020-06-01\n2021-05-21' \
  "$("$ct" --occurrences lunar:L04-10 2019-01-01 2021-12-31)"
check "occurrences: 腊月 in the next Gregorian year, 2月29日" $'2025-01-28\n2026-02-16\n2024-02-29\n2025-02-28' \
  "$("$ct" --occurrences lunar:12-30 2025-01-01 2026-12-31; "$ct" --occurrences solar:02-29 2024-01-01 2025-12-31)"
[ "$("$ct" 'yyyy' | wc -l)" = 2 ] || { echo "FAIL local time"; fail=1; }
for bad in "--at 2011-13-12T18:18:00 x" "--at 2011-02-30T10:00 x" "--at 2011-12-12T24:00 x" \
           "--lunar-range 2025-04-28 2025-04-27" "--lunar-range 1800-01-01 1900-01-01" \
           "--texts 2011-1-1" "--texts" "" "--bogus" "--at 2011-12-12 x" \
           "--terms 1900" "--terms 2051" "--terms 20x5" "--terms 202" "--terms 02025" "--terms -205" "--terms" \
           "--terms 2025 2026" "--days 2025-10-07 2025-10-06" "--days 1900-12-21 1901-01-01" \
           "--days 2025-02-29 2025-03-01" \
           "--days 2025-10-01" "--occurrences lunar:13-01 2025-01-01 2025-12-31" \
           "--occurrences lunar:04-31 2025-01-01 2025-12-31" "--occurrences solar:L04-01 2025-01-01 2025-12-31" \
           "--occurrences solar:02-30 2025-01-01 2025-12-31" "--occurrences lunar:4-1 2025-01-01 2025-12-31" \
           "--occurrences gregorian:04-01 2025-01-01 2025-12-31" "--occurrences lunar:04-01 2025-12-31 2025-01-01" \
           "--occurrences lunar:04-01 1800-01-01 1900-12-31" "--occurrences lunar:04-01 2025-02-29 2025-12-31" \
           "--occurrences lunar:04-01 2025-01-01" "--almanac 1900-12-31" "--almanac 2051-01-01" \
           "--almanac 2025-02-29" "--almanac 2025-1-01" "--almanac" "--almanac 2025-01-01 2025-01-02" \
           "--almanac 2025-01-01T10:00"; do
  # shellcheck disable=SC2086
  err=$("$ct" $bad 2>&1 >/dev/null); rc=$?
  if [ $rc -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
    echo "FAIL '$bad': rc=$rc stderr=$err"; fail=1
  fi
done
exit $fail
