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
check "range length" 55 "$("$ct" --lunar-range 2023-03-01 2023-04-24 | wc -l)"
[ "$("$ct" 'yyyy' | wc -l)" = 2 ] || { echo "FAIL local time"; fail=1; }
for bad in "--at 2011-13-12T18:18:00 x" "--at 2011-02-30T10:00 x" "--at 2011-12-12T24:00 x" \
           "--lunar-range 2025-04-28 2025-04-27" "--lunar-range 1800-01-01 1900-01-01" \
           "--texts 2011-1-1" "--texts" "" "--bogus" "--at 2011-12-12 x"; do
  # shellcheck disable=SC2086
  err=$("$ct" $bad 2>&1 >/dev/null); rc=$?
  if [ $rc -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
    echo "FAIL '$bad': rc=$rc stderr=$err"; fail=1
  fi
done
exit $fail
