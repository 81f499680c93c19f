#!/usr/bin/env node
// Writes tests/fixtures/lunar-years-lunar-javascript.tsv: the stem-branch year
// and zodiac animal of 1 January, 除夕 and 春节 of every year 1901-2050, by
// lunar-javascript 1.7.7 (astronomical, MIT). The year is the lunar one: it
// turns on 正月初一, so 1 January and 除夕 still carry the year before.
// Regenerate with:
//   cd tools/lunar-reference && npm ci && node years.js > ../../tests/fixtures/lunar-years-lunar-javascript.tsv
'use strict';
const { Lunar, Solar } = require('lunar-javascript');

const FIRST = 1901;
const LAST = 2050;
const pad = (n) => String(n).padStart(2, '0');
const iso = (s) => `${s.getYear()}-${pad(s.getMonth())}-${pad(s.getDay())}`;

const lines = [
  `# the lunar year's stem-branch and animal on 1 January, 除夕 and 春节 of ${FIRST}-${LAST},`,
  '# by lunar-javascript 1.7.7; written by tools/lunar-reference/years.js',
  '# date\tday\tstem-branch\tanimal',
];
const row = (solar, day) => {
  const l = solar.getLunar();
  lines.push(`${iso(solar)}\t${day}\t${l.getYearInGanZhi()}\t${l.getYearShengXiao()}`);
};
for (let y = FIRST; y <= LAST; y++) {
  const newYear = Lunar.fromYmd(y, 1, 1).getSolar();
  if (newYear.getYear() !== y) throw new Error(`春节 of ${y} falls in ${newYear.getYear()}`);
  row(Solar.fromYmd(y, 1, 1), '元旦');
  row(newYear.next(-1), '除夕');
  row(newYear, '春节');
}
process.stdout.write(lines.join('\n') + '\n');
