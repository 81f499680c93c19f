#!/usr/bin/env node
// Writes China's official holiday arrangements of 2004-2027:
//
//   res/data/holidays.tsv                      the program's table: days off (休) and the
//                                              weekend days made working days (班)
//   tests/fixtures/holidays-lunar-javascript.tsv  lunar-javascript's own listing, for the
//                                              cross-check in the tests
//
// The table comes from chinese-days 1.5.7 (MIT), with two mends:
//  - chinese-days leaves out some weekend days inside a holiday (2014's 端午 is
//    listed as 6-02 only, the arrangement is 5-31 to 6-02): a Saturday or Sunday
//    next to a day off, and not itself a working day, is put in as a day off of
//    the same holiday;
//  - 2005-12-31 (a Saturday) was a working day of the 2006 元旦 arrangement,
//    which chinese-days does not have.
// The years published after chinese-days 1.5.7 come from holiday-cn's own file
// of the year (MIT), kept unchanged in tests/fixtures/holidays/samples, and
// must match chinese-days' later arrangement of the year, written out below.
// Regenerate with: cd tools/lunar-reference && npm ci && node holidays.js
'use strict';
const fs = require('fs');
const path = require('path');
const { HolidayUtil } = require('lunar-javascript');
const chineseDays = require('chinese-days/dist/chinese-days.json');

const FIRST = 2004;
const LAST = 2027;
const LAST_IN_LUNAR_JAVASCRIPT = 2026;
const SHORT_NAMES = {
  中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日: '抗战胜利纪念日', 清明节: '清明', 端午节: '端午', 中秋节: '中秋',
};
const ADDED = [['2005-12-31', '班', '元旦']];
// chinese-days' arrangement of each later year (its source after 1.5.7): the
// days off as ranges, then the working days.
const LATER = {
  2027: {
    off: ['01-01..01-03', '02-05..02-13', '04-03..04-05', '05-01..05-05', '06-09', '09-15', '10-01..10-07'],
    work: ['01-31', '02-14', '05-08', '09-26', '10-09'],
  },
};

const dayOf = (iso) => Date.parse(`${iso}T00:00:00Z`) / 86400000;
const isoOf = (day) => new Date(day * 86400000).toISOString().slice(0, 10);
const weekend = (day) => [0, 6].includes(new Date(day * 86400000).getUTCDay());

const days = new Map();  // date -> [mark, name]
const nameOf = (entry) => {
  const name = entry.split(',')[1];
  return SHORT_NAMES[name] || name;
};
for (const [date, entry] of Object.entries(chineseDays.holidays)) days.set(date, ['休', nameOf(entry)]);
for (const [date, entry] of Object.entries(chineseDays.workdays)) {
  if (days.has(date)) throw new Error(`${date} is both a day off and a working day`);
  days.set(date, ['班', nameOf(entry)]);
}
for (const [date, mark, name] of ADDED) {
  if (days.has(date)) throw new Error(`${date} is in chinese-days already`);
  days.set(date, [mark, name]);
}
for (const [year, arrangement] of Object.entries(LATER)) {
  const file = path.join(__dirname, '..', '..', `tests/fixtures/holidays/samples/holiday-cn/${year}.json`);
  const published = JSON.parse(fs.readFileSync(file, 'utf8'));
  if (published.year !== +year || !published.papers.length) throw new Error(`${file}: not ${year}'s arrangement`);
  const expected = new Map();
  for (const range of arrangement.off) {
    const [from, to = from] = range.split('..').map((md) => dayOf(`${year}-${md}`));
    for (let d = from; d <= to; d++) expected.set(isoOf(d), '休');
  }
  for (const md of arrangement.work) expected.set(`${year}-${md}`, '班');
  const got = new Map(published.days.map((d) => [d.date, d.isOffDay ? '休' : '班']));
  for (const [date, mark] of new Map([...expected, ...got]))
    if (expected.get(date) !== got.get(date))
      throw new Error(`${date}: holiday-cn says ${got.get(date)}, chinese-days ${expected.get(date)}`);
  for (const d of published.days) {
    if (days.has(d.date)) throw new Error(`${d.date} is in chinese-days already`);
    days.set(d.date, [d.isOffDay ? '休' : '班', SHORT_NAMES[d.name] || d.name]);
  }
}
for (const [date, [mark, name]] of [...days]) {
  if (mark !== '休') continue;
  for (const step of [-1, 1])
    for (let d = dayOf(date) + step; weekend(d) && !days.has(isoOf(d)); d += step) days.set(isoOf(d), ['休', name]);
}

const rows = [...days].filter(([date]) => +date.slice(0, 4) >= FIRST && +date.slice(0, 4) <= LAST).sort();
for (let y = FIRST; y <= LAST; y++)
  if (!rows.some(([date]) => date.startsWith(`${y}-`))) throw new Error(`no arrangement for ${y}`);
for (const [date, [mark]] of rows)
  if (mark === '班' && !weekend(dayOf(date))) throw new Error(`${date}: a working day that is no weekend day`);

const lines = [
  `# China's public holidays ${FIRST}-${LAST}: days off (休) and weekend days made working days (班),`,
  '# with the holiday they belong to; from chinese-days 1.5.7 and holiday-cn, see SOURCES.md. A year is covered',
  '# when it has a line here; add a year\'s arrangement by adding its days.',
  '# date\tmark\tholiday',
  ...rows.map(([date, [mark, name]]) => `${date}\t${mark}\t${name}`),
];
const reference = [
  `# lunar-javascript 1.7.7's holiday data for ${FIRST}-${LAST_IN_LUNAR_JAVASCRIPT}: days off (休) and working days (班);`,
  '# written by tools/lunar-reference/holidays.js, for the cross-check of res/data/holidays.tsv.',
  '# date\tmark\tholiday',
];
for (let y = FIRST; y <= LAST_IN_LUNAR_JAVASCRIPT; y++)
  for (const h of HolidayUtil.getHolidays(y))
    reference.push(`${h.getDay()}\t${h.isWork() ? '班' : '休'}\t${h.getName()}`);

const root = path.join(__dirname, '..', '..');
fs.writeFileSync(path.join(root, 'res/data/holidays.tsv'), lines.join('\n') + '\n');
fs.writeFileSync(path.join(root, 'tests/fixtures/holidays-lunar-javascript.tsv'), reference.join('\n') + '\n');
console.log(`holidays: ${rows.length} days of ${LAST - FIRST + 1} years`);
