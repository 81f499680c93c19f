#!/usr/bin/env node
// Writes tests/fixtures/anniversaries-lunar-javascript.tsv: every occurrence
// from 1901 to 2050 of a few recurring days chosen where calendars go wrong
// (leap months, the 30th of a month that may have 29 days, 腊月 dates that
// fall in the next Gregorian year, 2月29日), by lunar-javascript 1.7.7
// (astronomical, MIT) and the rule the program keeps:
//  - a lunar date falls in each lunar year 1901..2050, whatever Gregorian
//    year that is;
//  - day 30 of a month that has 29 days that year falls on the 29th;
//  - a leap-month date falls in the leap month where the year has one of
//    that number, else in the ordinary month; an ordinary date always in the
//    ordinary month;
//  - Gregorian 2月29日 falls on 2月28日 in common years.
// Regenerate with:
//   cd tools/lunar-reference && npm ci && node anniversaries.js > ../../tests/fixtures/anniversaries-lunar-javascript.tsv
'use strict';
const { Lunar, LunarYear, LunarMonth } = require('lunar-javascript');

const SPECS = [
  'lunar:08-15', 'lunar:04-10', 'lunar:L04-10', 'lunar:L02-01', 'lunar:L06-30', 'lunar:01-30',
  'lunar:12-30', 'lunar:12-08', 'lunar:11-30', 'lunar:01-01', 'solar:02-29', 'solar:12-31', 'solar:01-01',
];
const FIRST = 1901;
const LAST = 2050;
const pad = (n) => String(n).padStart(2, '0');

const lines = [
  '# every occurrence 1901-2050 of each spec, by lunar-javascript 1.7.7; written by',
  '# tools/lunar-reference/anniversaries.js',
  '# spec\tyear\tdate',
];
for (const spec of SPECS) {
  const [, kind, leap, m, d] = spec.match(/^(lunar|solar):(L?)(\d\d)-(\d\d)$/);
  const month = +m, day = +d;
  for (let y = FIRST; y <= LAST; y++) {
    let date;
    if (kind === 'solar') {
      const last = new Date(Date.UTC(y, month, 0)).getUTCDate();
      date = `${y}-${pad(month)}-${pad(Math.min(day, last))}`;
    } else {
      const inLeap = leap === 'L' && LunarYear.fromYear(y).getLeapMonth() === month;
      const lm = inLeap ? -month : month;
      const days = LunarMonth.fromYm(y, lm).getDayCount();
      date = Lunar.fromYmd(y, lm, Math.min(day, days)).getSolar().toYmd();
    }
    lines.push(`${spec}\t${y}\t${date}`);
  }
}
process.stdout.write(lines.join('\n') + '\n');
