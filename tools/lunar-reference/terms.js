#!/usr/bin/env node
// Writes the solar terms of the Gregorian years 1901-2050:
//
//   res/data/solar-terms.tsv                 the program's table: each term's moment in
//                                            China time (UTC+8), rounded down to the minute
//                                            so that its date stays the term's own date
//   tests/fixtures/solar-terms-reference.tsv the same moments, to the second, from two
//                                            other computations, for the tests
//
// The table comes from astronomia 4.2.0 (MIT): the full VSOP87B theory of the
// Earth, IAU nutation and aberration, and its table of observed ΔT. The two
// references are independent of it and of each other: lunar-javascript 1.7.7
// (MIT, its own ephemeris and ΔT) and astronomy-engine 2.1.19 (MIT, truncated
// VSOP87 and the Espenak-Meeus ΔT). The script stops when a reference puts a
// term on another date or more than two minutes away. Regenerate with:
//   cd tools/lunar-reference && npm ci && node terms.js
'use strict';
const fs = require('fs');
const path = require('path');
const { Solar } = require('lunar-javascript');
const Astronomy = require('astronomy-engine');
const { planetposition, solstice, julian, deltat } = require('astronomia');
const vsop87Bearth = require('astronomia/data/vsop87Bearth');

const FIRST = 1901;
const LAST = 2050;
// In Gregorian-year order: 小寒 (solar longitude 285°) to 冬至 (270°); term i
// falls in month floor(i / 2) + 1.
const NAMES = ['小寒', '大寒', '立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至',
  '小暑', '大暑', '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至'];
// lunar-javascript keys the terms of the neighbouring years by their pinyin.
const PINYIN = {
  DONG_ZHI: '冬至', XIAO_HAN: '小寒', DA_HAN: '大寒', LI_CHUN: '立春', YU_SHUI: '雨水', JING_ZHE: '惊蛰', DA_XUE: '大雪',
};
const CHINA = 8 * 3600000;
const earth = new planetposition.Planet(vsop87Bearth.default || vsop87Bearth);

const longitude = (i) => (285 + 15 * i) % 360;

// astronomia: the Julian ephemeris day of the longitude, found from the
// year's nearest solstice or equinox before it, then ΔT off.
function tableMoment(year, i) {
  const jde = solstice.longitude(i <= 4 ? year - 1 : year, earth, (longitude(i) * Math.PI) / 180);
  const c = julian.JDToCalendar(jde);
  const jd = jde - deltat.deltaT(c.year + (c.month - 0.5) / 12) / 86400;
  return (jd - 2440587.5) * 86400000;
}

function astronomyEngineMoment(year, i) {
  const from = new Date(Date.UTC(year, Math.floor(i / 2), i % 2 === 0 ? 1 : 14));
  return Astronomy.SearchSunLongitude(longitude(i), from, 20).date.getTime();
}

// lunar-javascript: every term of the year from the tables of three of its days.
function lunarJavascriptMoments(year) {
  const found = {};
  for (const month of [1, 6, 12]) {
    const table = Solar.fromYmd(year, month, 15).getLunar().getJieQiTable();
    for (const key of Object.keys(table)) {
      const s = table[key];
      const name = PINYIN[key] || key;
      if (s.getYear() !== year || !NAMES.includes(name)) continue;
      found[name] = Date.UTC(year, s.getMonth() - 1, s.getDay(), s.getHour(), s.getMinute(), s.getSecond()) - CHINA;
    }
  }
  return NAMES.map((name) => {
    if (found[name] === undefined) throw new Error(`lunar-javascript has no ${name} in ${year}`);
    return found[name];
  });
}

const china = (ms) => new Date(Math.floor(ms / 1000) * 1000 + CHINA).toISOString();
const toMinute = (ms) => china(ms).slice(0, 16).replace('T', ' ');
const toSecond = (ms) => china(ms).slice(0, 19).replace('T', ' ');

const table = [
  '# The 24 solar terms of 1901-2050 in China time (UTC+8), rounded down to the minute;',
  '# written by tools/lunar-reference/terms.js (astronomia 4.2.0, VSOP87B). See SOURCES.md.',
  '# moment\tterm',
];
const reference = [
  '# The solar terms of 1901-2050 in China time (UTC+8) to the second, from two computations',
  '# independent of res/data/solar-terms.tsv; written by tools/lunar-reference/terms.js.',
  '# term\tlunar-javascript 1.7.7\tastronomy-engine 2.1.19',
];
let largest = 0;
for (let year = FIRST; year <= LAST; year++) {
  const lj = lunarJavascriptMoments(year);
  NAMES.forEach((name, i) => {
    const moment = tableMoment(year, i);
    const ae = astronomyEngineMoment(year, i);
    const minute = toMinute(moment);
    if (+minute.slice(5, 7) !== Math.floor(i / 2) + 1) throw new Error(`${year} ${name} falls in ${minute}`);
    for (const [who, other] of [['lunar-javascript', lj[i]], ['astronomy-engine', ae]]) {
      const seconds = Math.abs(other - moment) / 1000;
      largest = Math.max(largest, seconds);
      if (toSecond(other).slice(0, 10) !== minute.slice(0, 10) || seconds > 120)
        throw new Error(`${year} ${name}: ${toSecond(moment)}, ${who} ${toSecond(other)}`);
    }
    table.push(`${minute}\t${name}`);
    reference.push(`${name}\t${toSecond(lj[i])}\t${toSecond(ae)}`);
  });
}
const root = path.join(__dirname, '..', '..');
fs.writeFileSync(path.join(root, 'res/data/solar-terms.tsv'), table.join('\n') + '\n');
fs.writeFileSync(path.join(root, 'tests/fixtures/solar-terms-reference.tsv'), reference.join('\n') + '\n');
console.log(`terms: ${(LAST - FIRST + 1) * 24} terms; the references lie at most ${largest.toFixed(0)} s away`);
