#!/usr/bin/env node
// Derives the month-bits words and leap-month nibbles of lunar years 1901-2050
// from tests/fixtures/lunar-month-starts.tsv, in the layout the core's tables
// use (bit 15 = month 1, a leap month right after the month it repeats,
// set bit = 30 days). Prints one line per year: year, word (hex), leap month.
// Used to check and correct core/lunar_tables.cpp; run: node derive-words.js
'use strict';
const fs = require('fs');
const path = require('path');
const rows = fs.readFileSync(path.join(__dirname, '../../tests/fixtures/lunar-month-starts.tsv'), 'utf8')
  .split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));
const day = (s) => Date.parse(s + 'T00:00:00Z') / 86400000;
const years = new Map();
for (let i = 0; i + 1 < rows.length; i++) {
  const [g, ly, m, leap] = rows[i];
  const len = day(rows[i + 1][0]) - day(g);
  if (!years.has(+ly)) years.set(+ly, []);
  years.get(+ly).push({ m: +m, leap: leap === '1', len });
}
for (let y = 1901; y <= 2050; y++) {
  const months = years.get(y);
  let word = 0, bit = 15, leapMonth = 0;
  for (const mo of months) {
    if (mo.leap) leapMonth = mo.m;
    if (mo.len === 30) word |= 1 << bit;
    bit--;
  }
  console.log(`${y}\t${word.toString(16).toUpperCase().padStart(4, '0')}\t${leapMonth}`);
}
