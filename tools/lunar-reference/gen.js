#!/usr/bin/env node
// Writes tests/fixtures/lunar-month-starts.tsv: the first Gregorian day of every
// Chinese lunar month from lunar 1900 month 11 (22 December 1900) to the day
// after lunar 2050 month 12 ends (11 February 2051), one line per month.
//
// Reference: npm package lunar-javascript 1.7.7 (MIT), which computes new
// moons and solar terms astronomically rather than from a month-bits table.
// Every day is also checked against lunisolar 2.6.0 (GPL-3.0, table-based, from
// an unrelated source); the script stops if the two ever disagree. Both are
// used here only; nothing in the program depends on them.  Regenerate with:
//   cd tools/lunar-reference && npm ci && node gen.js > ../../tests/fixtures/lunar-month-starts.tsv
'use strict';
const { Solar } = require('lunar-javascript');
const lunisolar = require('lunisolar');

const pad = (n, w) => String(n).padStart(w, '0');
const lines = [
  '# first Gregorian day of each lunar month; source: lunar-javascript 1.7.7 (astronomical)',
  '# gregorian\tlunar_year\tmonth\tleap',
];
let d = new Date(Date.UTC(1900, 11, 22));
const end = new Date(Date.UTC(2051, 1, 11));
let first = true;
for (; d <= end; d = new Date(d.getTime() + 86400000)) {
  const y = d.getUTCFullYear(), m = d.getUTCMonth() + 1, day = d.getUTCDate();
  const l = Solar.fromYmd(y, m, day).getLunar();
  if (y > 1900) { // lunisolar starts at 1901
    const o = lunisolar(`${y}/${m}/${day}`).lunar;
    const om = o.month > 100 ? o.month - 100 : o.month;
    if (o.year !== l.getYear() || om !== Math.abs(l.getMonth()) || o.day !== l.getDay())
      throw new Error(`references disagree on ${y}-${m}-${day}`);
  }
  if (l.getDay() !== 1 && !first) continue;
  if (first && l.getDay() !== 1) throw new Error('range must start on a lunar month');
  first = false;
  const month = l.getMonth();
  lines.push(`${pad(y, 4)}-${pad(m, 2)}-${pad(day, 2)}\t${l.getYear()}\t${Math.abs(month)}\t${month < 0 ? 1 : 0}`);
}
process.stdout.write(lines.join('\n') + '\n');
