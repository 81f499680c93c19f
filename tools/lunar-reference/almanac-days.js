#!/usr/bin/env node
// Writes tests/fixtures/almanac-lunar-javascript.tsv: the almanac of every day
// from 1901-01-01 to 2050-12-31 as lunar-javascript 1.7.7 (MIT) reads it with
// its default arguments (Lunar of Solar.fromYmd; getDayYi(), getDayJi(),
// getDayChong..., getDaySha(), getDayTianShen(), getZhiXing(), getPengZu...,
// getWuHou(), getHou(), getFu(), getShuJiu(), getMonthInGanZhi(),
// getDayInGanZhi()).
//
// Written so that 150 years stay small, without losing a day: what depends on
// the month's branch and the day's stem-branch once per pair met, the rest as
// the days on which it changes. Before it writes, the script reads its own
// lines back (almanac-fixture.js, which the tests use too) and checks every
// day against lunar-javascript. The lines, by their first field:
//   A  the activities, in lunar-javascript's order; R lines name them by index
//   D  the first day and its stem-branch; each day after has the next of the sixty
//   M  a year, the month's stem-branch on 1 January, and the days (MM-DD) on
//      which the next month begins, each the next of the sixty
//   R  month's branch, day's stem-branch: 宜 and 忌 (two hex digits an activity),
//      值神 with 黄道 or 黑道, 建除
//   G  day's stem-branch: 冲 and 煞, 彭祖百忌
//   P  a pentad's number (0 is 冬至's first), its name, its term and place
//   W  a year, the pentad on 1 January, then how many days of the year each
//      pentad from there on lasts, one digit each, the next pentad each time
//   F  a year: the first days (MM-DD, - for none) of 初伏, 中伏, 末伏 and 一九;
//      初伏 and 末伏 last ten days, 中伏 until 末伏, and the nines nine days each
// Regenerate with:
//   cd tools/lunar-reference && npm ci && node almanac-days.js > ../../tests/fixtures/almanac-lunar-javascript.tsv
'use strict';
const { Solar, LunarUtil } = require('lunar-javascript');
const { decode } = require('./almanac-fixture');

const FIRST = 1901;
const LAST = 2050;
const JIA_ZI = LunarUtil.JIA_ZI;
const ACTIVITIES = LunarUtil.YI_JI;
const DAY = 86400000;

function check(condition, message) {
  if (!condition) throw new Error(message);
}
const isoOf = (ms) => new Date(ms).toISOString().slice(0, 10);
const hex = (names) => names.map((n) => {
  const i = ACTIVITIES.indexOf(n);
  check(i >= 0 && i < 256, `not an activity: ${n}`);
  return i.toString(16).padStart(2, '0');
}).join('');

// lunar-javascript's reading of one day.
function reading(ms) {
  const d = new Date(ms);
  const lunar = Solar.fromYmd(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()).getLunar();
  const fu = lunar.getFu();
  const nine = lunar.getShuJiu();
  return {
    date: isoOf(ms),
    month: lunar.getMonthInGanZhi(),
    monthBranch: lunar.getMonthZhi(),
    day: lunar.getDayInGanZhi(),
    yi: lunar.getDayYi().join(' '),
    ji: lunar.getDayJi().join(' '),
    chong: `冲${lunar.getDayChongShengXiao()}(${lunar.getDayChongGan()}${lunar.getDayChong()}) 煞${lunar.getDaySha()}`,
    god: `${lunar.getDayTianShen()}(${lunar.getDayTianShenType()})`,
    officer: lunar.getZhiXing(),
    pengZu: `${lunar.getPengZuGan()} ${lunar.getPengZuZhi()}`,
    pentad: lunar.getWuHou(),
    place: lunar.getHou(),
    fuJiu: fu ? fu.toFullString() : nine ? nine.toFullString() : '',
  };
}

const days = [];
for (let ms = Date.UTC(FIRST, 0, 1); ms <= Date.UTC(LAST, 11, 31); ms += DAY) days.push(reading(ms));

// The pentads in lunar-javascript's order, with their terms and places.
const pentads = [];
for (const d of days) {
  const i = LunarUtil.WU_HOU.indexOf(d.pentad);
  check(i >= 0, `${d.date}: pentad ${d.pentad}`);
  const place = `${LunarUtil.JIE_QI[Math.floor(i / 3)]} ${LunarUtil.HOU[i % 3]}`;
  check(d.place === place, `${d.date}: ${d.pentad} is ${place}, read ${d.place}`);
  d.pentadIndex = i;
  pentads[i] = `${d.pentad}\t${place}`;
}
check(pentads.filter(Boolean).length === 72, 'every pentad met');

const lines = [
  '# The almanac of every day 1901-01-01..2050-12-31 as lunar-javascript 1.7.7 reads it with its default',
  '# arguments; written by tools/lunar-reference/almanac-days.js, whose head says what each kind of line is.',
  `A\t${ACTIVITIES.join('\t')}`,
  `D\t${days[0].date}\t${days[0].day}`,
];

const years = new Map();
for (const d of days) {
  const y = +d.date.slice(0, 4);
  if (!years.has(y)) years.set(y, []);
  years.get(y).push(d);
}
for (const [y, list] of years) {
  const changes = [];
  list.forEach((d, i) => { if (i > 0 && d.month !== list[i - 1].month) changes.push(d.date.slice(5)); });
  lines.push(`M\t${y}\t${list[0].month}\t${changes.join(' ')}`);
}

const records = new Map();
const stems = new Map();
for (const d of days) {
  const key = `${d.monthBranch}\t${d.day}`;
  const record = `${hex(d.yi.split(' '))}\t${hex(d.ji.split(' '))}\t${d.god}\t${d.officer}`;
  check(!records.has(key) || records.get(key) === record, `${d.date}: ${key} read otherwise before`);
  records.set(key, record);
  const stem = `${d.chong}\t${d.pengZu}`;
  check(!stems.has(d.day) || stems.get(d.day) === stem, `${d.date}: ${d.day} read otherwise before`);
  stems.set(d.day, stem);
}
const byCycle = (a, b) => JIA_ZI.indexOf(a) - JIA_ZI.indexOf(b);
for (const key of [...records.keys()].sort((a, b) => {
  const [ma, da] = a.split('\t');
  const [mb, db] = b.split('\t');
  return LunarUtil.ZHI.indexOf(ma) - LunarUtil.ZHI.indexOf(mb) || byCycle(da, db);
})) lines.push(`R\t${key}\t${records.get(key)}`);
for (const day of [...stems.keys()].sort(byCycle)) lines.push(`G\t${day}\t${stems.get(day)}`);
pentads.forEach((p, i) => lines.push(`P\t${i}\t${p}`));

for (const [y, list] of years) {
  const runs = [];
  list.forEach((d, i) => {
    if (i > 0 && d.pentadIndex === list[i - 1].pentadIndex) runs[runs.length - 1]++;
    else runs.push(1);
  });
  check(runs.every((n) => n < 10), `${y}: a pentad of ten days or more`);
  lines.push(`W\t${y}\t${list[0].pentadIndex}\t${runs.join('')}`);
}

// The first days of the dog days and of the nines: 冬至 1900 begins the nines
// of early 1901.
const firstOf = (name) => days.filter((d) => d.fuJiu === `${name}第1天`).map((d) => d.date);
const starts = { 初伏: firstOf('初伏'), 中伏: firstOf('中伏'), 末伏: firstOf('末伏'), 一九: firstOf('一九') };
check(days[0].fuJiu === '二九第2天', 'the nines of 冬至 1900 on 1901-01-01');
starts.一九.unshift('1900-12-22');
for (let y = FIRST - 1; y <= LAST; y++) {
  const field = (name) => (starts[name].find((s) => +s.slice(0, 4) === y) || '-').replace(/^\d{4}-/, '');
  lines.push(`F\t${y}\t${['初伏', '中伏', '末伏', '一九'].map(field).join('\t')}`);
}

// Read back, as the tests do, and compare with every day.
const back = decode(lines.join('\n'));
check(back.length === days.length, `${back.length} days read back`);
for (const [i, d] of days.entries()) {
  for (const key of Object.keys(back[i]))
    check(back[i][key] === d[key], `${d.date} ${key}: read back ${back[i][key]}, lunar-javascript ${d[key]}`);
}
process.stdout.write(lines.join('\n') + '\n');
