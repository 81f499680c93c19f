#!/usr/bin/env node
// The calendar page's own lunar calendar against the program's: every day of
// the tables' range from `clocktext --lunar-range`, the texts from
// `clocktext --texts`, what each day's cell and side panel show (label, 休/班,
// festivals, solar term, 三伏/数九, holiday, next term) from `clocktext --days`,
// leap months and month lengths from the astronomical month-start fixture, the
// festivals, the month grid, and what the page must be to run in the
// WebBrowser control (ES5, IE=edge, links to new windows). The almanac of
// every day against lunar-javascript's reading, the fixture the core is
// checked against, and against `clocktext --almanac`; the side panel shows it
// as text.
//
// The years the program takes from the published arrangements reach the page
// as a code of digits and letters (`clocktext --holidays FILE --page-code`);
// the page then shows what `clocktext --holidays FILE --days` says.
//
// usage: node calendar_page_test.js LunarCalendar.html CLOCKTEXT lunar-month-starts.tsv HOLIDAY-REPLIES
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const vm = require('node:vm');
const { execFile, execFileSync } = require('node:child_process');
const os = require('node:os');
const path = require('node:path');

const [pagePath, clocktext, fixturePath, repliesPath] = process.argv.slice(2);
if (!pagePath || !clocktext || !fixturePath || !repliesPath) {
  console.error('usage: calendar_page_test.js PAGE CLOCKTEXT FIXTURE HOLIDAY-REPLIES');
  process.exit(2);
}

const html = fs.readFileSync(pagePath, 'utf8');
const scriptOf = (id) => {
  const m = new RegExp(`<script id="${id}">([\\s\\S]*?)</script>`).exec(html);
  assert.ok(m, `script ${id} in the page`);
  return m[1];
};
const L = vm.runInNewContext(`${scriptOf('lunar-calendar')}\nLunarCalendar;`, {});
// Arrays made inside the page's context, as arrays of this one.
const festivalsOf = (y, m, d) => Array.from(L.festivals(y, m, d));

const FIRST = '1900-12-22';
const LAST = '2051-02-10';
const iso = (y, m, d) => `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
const parseIso = (s) => s.split('-').map(Number);
const run = (...args) => execFileSync(clocktext, args, { encoding: 'utf8', maxBuffer: 1 << 26 });
// `clocktext OPTION DATE` for many dates, a few at a time: date -> its lines.
async function clocktextOf(option, dates) {
  const result = new Map();
  const queue = [...dates];
  const worker = async () => {
    for (let date = queue.pop(); date; date = queue.pop()) {
      const out = await new Promise((resolve, reject) =>
        execFile(clocktext, [option, date], { encoding: 'utf8' }, (e, stdout) => (e ? reject(e) : resolve(stdout))));
      result.set(date, out.split('\n'));
    }
  };
  await Promise.all(Array.from({ length: Math.max(2, Math.min(8, os.cpus().length)) }, worker));
  return result;
}

// The core's date for every day, with what the fixture says of its month.
const days = run('--lunar-range', FIRST, LAST).trim().split('\n').map((line) => {
  const [date, year, month, day] = line.split('\t');
  return { date, year: +year, month: +month, day: +day };
});
const monthStarts = fs.readFileSync(fixturePath, 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#'))
  .map((l) => {
    const [date, year, month, leap] = l.split('\t');
    return { date, year: +year, month: +month, leap: leap === '1' };
  });
{
  // Attach each day's month from the fixture: leap flag and length.
  let k = 0;
  for (const d of days) {
    while (k + 1 < monthStarts.length && monthStarts[k + 1].date <= d.date) k++;
    const start = monthStarts[k];
    d.leap = start.leap;
    d.monthDays = Math.round((Date.parse(monthStarts[k + 1].date) - Date.parse(start.date)) / 86400000);
    d.fixtureMonth = start.month;
  }
}

test('the range covers every day the core converts', () => {
  assert.equal(days[0].date, FIRST);
  assert.equal(days[days.length - 1].date, LAST);
  assert.equal(days.length, L.dayNumber(2051, 2, 10) - L.dayNumber(1900, 12, 22) + 1);
  assert.equal(L.solarToLunar(1900, 12, 21), null);
  assert.equal(L.solarToLunar(2051, 2, 11), null);
});

test('every day from 1900-12-22 to 2051-02-10 converts as the core converts it', () => {
  let mismatches = [];
  for (const d of days) {
    const [y, m, day] = parseIso(d.date);
    const l = L.solarToLunar(y, m, day);
    const got = l ? `${l.year}-${l.month}-${l.day}` : 'null';
    if (got !== `${d.year}-${d.month}-${d.day}`) mismatches.push(`${d.date}: page ${got}, core ${d.year}-${d.month}-${d.day}`);
  }
  assert.deepEqual(mismatches.slice(0, 10), []);
});

test('leap months and month lengths agree with the astronomical month starts', () => {
  const mismatches = [];
  for (const d of days) {
    const [y, m, day] = parseIso(d.date);
    const l = L.solarToLunar(y, m, day);
    if (d.fixtureMonth !== d.month) mismatches.push(`${d.date}: fixture month ${d.fixtureMonth}, core ${d.month}`);
    if (l.leap !== d.leap) mismatches.push(`${d.date}: leap ${l.leap}, fixture ${d.leap}`);
    if (l.monthDays !== d.monthDays) mismatches.push(`${d.date}: month of ${l.monthDays} days, fixture ${d.monthDays}`);
  }
  assert.deepEqual(mismatches.slice(0, 10), []);
  // The leap months of the tables, as the page names them.
  const leapNames = new Set();
  for (const d of days) if (d.leap && d.day === 1) leapNames.add(`${d.year}:${L.lunarMonthName(d.month, true)}`);
  for (const name of ['2023:闰二月', '2020:闰四月', '2033:闰十一月', '1984:闰十月', '2006:闰七月'])
    assert.ok(leapNames.has(name), name);
  assert.equal(leapNames.size, 55);
});

test('texts agree with the clock: month and day names, stem-branch year, weekday', async () => {
  // Each lunar month's first day (its name), and every day of 2023 (all day
  // names, the leap second month).
  const dates = new Set();
  for (const d of days) if (d.day === 1 || d.date.startsWith('2023-')) dates.add(d.date);
  const byDate = new Map(days.map((d) => [d.date, d]));
  // The year's name on 1 January, 除夕 and 春节 (it turns between the last two) and in June.
  const years = [];
  for (let y = 1901; y <= 2050; y++) years.push(iso(y, 1, 1), iso(y, 6, 1));
  days.forEach((d, i) => {
    if (d.month === 1 && d.day === 1 && !d.leap) years.push(days[i - 1].date, d.date);
  });
  const texts = await clocktextOf('--texts', [...dates, ...years]);
  const mismatches = [];
  for (const date of dates) {
    const [, weekdayText, , lunarText] = texts.get(date);
    const [y, m, d] = parseIso(date);
    const info = L.dayInfo(y, m, d);
    // The clock names a leap month like the month it follows; the page marks it.
    const expected = byDate.get(date).leap ? `闰${lunarText}` : lunarText;
    if (info.lunarText !== expected) mismatches.push(`${date}: page ${info.lunarText}, clock ${expected}`);
    if (L.weekdayName(info.weekday).slice(2) !== weekdayText.slice(1))
      mismatches.push(`${date}: page ${L.weekdayName(info.weekday)}, clock ${weekdayText}`);
  }
  for (const date of years) {
    const ganzhi = texts.get(date)[2];
    const page = L.lunarYearName(...parseIso(date));
    if (page !== ganzhi) mismatches.push(`${date}: page ${page}, clock ${ganzhi}`);
  }
  assert.deepEqual(mismatches.slice(0, 10), []);
  assert.ok(dates.size > 2000);
  assert.equal(years.length, 150 * 4);
});

test('lunar festivals fall on their lunar days, 除夕 on the last day of the year', () => {
  const expected = new Map(Object.entries({
    '1-1': '春节', '1-15': '元宵', '2-2': '龙抬头', '5-5': '端午', '7-7': '七夕', '7-15': '中元', '8-15': '中秋',
    '9-9': '重阳', '10-1': '寒衣', '10-15': '下元', '12-8': '腊八', '12-23': '小年',
  }));
  const lunarNames = new Set([...expected.values(), '除夕']);
  const found = {};
  const mismatches = [];
  days.forEach((d, i) => {
    const [y, m, day] = parseIso(d.date);
    const want = [];
    if (!d.leap && expected.has(`${d.month}-${d.day}`)) want.push(expected.get(`${d.month}-${d.day}`));
    // The day before a lunar new year (or the tables' last day, which ends lunar 2050).
    const next = days[i + 1];
    if (next ? next.month === 1 && next.day === 1 && !next.leap : d.month === 12 && d.day === d.monthDays)
      want.push('除夕');
    const got = festivalsOf(y, m, day).filter((f) => lunarNames.has(f));
    if (got.join() !== want.join()) mismatches.push(`${d.date} (${d.month}-${d.day}${d.leap ? ' leap' : ''}): page ${got}, expected ${want}`);
    for (const f of got) found[f] = (found[f] || 0) + 1;
  });
  assert.deepEqual(mismatches.slice(0, 10), []);
  // One of each per lunar year 1901-2050; lunar 1900's last month lies in the range too.
  for (const f of lunarNames) assert.equal(found[f], ['腊八', '小年', '除夕'].includes(f) ? 151 : 150, f);
  assert.deepEqual(festivalsOf(2026, 2, 16), ['除夕']);  // a 29-day twelfth month
  assert.deepEqual(festivalsOf(2025, 1, 28), ['除夕']);  // a 29-day twelfth month
  assert.deepEqual(festivalsOf(2024, 2, 9), ['除夕']);   // a 29-day twelfth month
  assert.deepEqual(festivalsOf(2023, 1, 21), ['除夕']);  // a 30-day twelfth month
  assert.deepEqual(festivalsOf(2020, 6, 25), ['端午']);  // after the leap fourth month
  assert.deepEqual(festivalsOf(2023, 3, 23), []);        // 闰二月初二: no 龙抬头
  assert.deepEqual(festivalsOf(2025, 10, 1), ['国庆节']);
  assert.deepEqual(festivalsOf(2020, 10, 1), ['中秋', '国庆节']);
  assert.deepEqual(festivalsOf(2025, 4, 4), ['清明']);
  assert.deepEqual(festivalsOf(2022, 5, 8), ['母亲节']);  // May 2022 begins on a Sunday
});

// `clocktext --days`: what the core says each day shows, field by field.
const coreDays = run('--days', FIRST, LAST).replace(/\n$/, '').split('\n').map((line) => {
  const [date, label, mark, festivals, term, fuJiu, status, next] = line.split('\t');
  return { date, label, mark, festivals, term, fuJiu, status, next };
});

test('every day of the range shows what the program says it is', () => {
  assert.equal(coreDays.length, days.length);
  const mismatches = [];
  const pad = (n) => String(n).padStart(2, '0');
  for (const want of coreDays) {
    const [y, m, d] = parseIso(want.date);
    const info = L.dayInfo(y, m, d);
    const n = info.nextTerm;
    const got = {
      date: want.date, label: info.label, mark: info.mark, festivals: Array.from(info.festivals).join(' '),
      term: info.term, fuJiu: info.fuJiu, status: info.holidayStatus,
      next: n ? `${n.year}-${pad(n.month)}-${pad(n.day)} ${n.name}` : '',
    };
    for (const key of Object.keys(want))
      if (got[key] !== want[key]) mismatches.push(`${want.date} ${key}: page ${got[key]}, core ${want[key]}`);
  }
  assert.deepEqual(mismatches.slice(0, 10), []);
});

test('the marks: 休 and 班 only in the years the holiday table covers', () => {
  const [first, last] = Array.from(L.HOLIDAY_YEARS);
  assert.deepEqual([first, last], [2004, 2027]);
  const marked = coreDays.filter((d) => d.mark);
  assert.ok(marked.length > 700);
  for (const d of marked) {
    const y = +d.date.slice(0, 4);
    assert.ok(y >= first && y <= last, d.date);
  }
  // 2025's make-up working days, the issue's four "ordinary weekends".
  for (const date of ['2025-01-26', '2025-02-08', '2025-09-28', '2025-10-11'])
    assert.equal(L.dayInfo(...parseIso(date)).mark, '班', date);
  for (let d = 1; d <= 8; d++) assert.equal(L.dayInfo(2025, 10, d).mark, '休', `2025-10-0${d}`);
  assert.equal(L.holidayOn(2003, 10, 1), null);
  assert.equal(L.holidayOn(2028, 10, 1), null);
  // 2027, as the notice of November 2026 has it.
  for (const date of ['2027-01-31', '2027-02-14', '2027-05-08', '2027-09-26', '2027-10-09'])
    assert.equal(L.dayInfo(...parseIso(date)).mark, '班', date);
  for (let d = 5; d <= 13; d++) assert.equal(L.dayInfo(2027, 2, d).holidayStatus, '春节假期', `2027-02-${d}`);
  assert.equal(L.dayInfo(2027, 6, 10).mark, '');
});

test('a year taken since the table shows its 休 and 班 as the program says, else 尚未公布', () => {
  assert.equal(L.dayInfo(2028, 10, 1).holidayStatus, '2028年节假日安排尚未公布');
  assert.equal(L.dayInfo(2003, 10, 1).holidayStatus, '');
  // A stored file as the program writes it: holiday-cn's shape, in a list of years. The
  // made-up arrangement moved to 2028, the first year after the table.
  const made = JSON.parse(fs.readFileSync(`${repliesPath}/made-up/holiday-cn/2027.json`, 'utf8').replaceAll('2027', '2028'));
  const folder = fs.mkdtempSync(`${os.tmpdir()}/ravlo-page-`);
  const stored = `${folder}/Holidays.json`;
  fs.writeFileSync(stored, JSON.stringify({ years: [made] }));
  const code = run('--holidays', stored, '--page-code').trim();
  assert.match(code, /^2028:[0-9ow,]+$/);
  // Hostile or broken codes change nothing.
  for (const bad of ['2027:20270101o0,<b>', '2027:20270101x0', '2027:20270101o7', '<img src=x onerror=alert(1)>', 42])
    assert.equal(L.useStoredHolidays(bad), false, String(bad));
  assert.equal(L.dayInfo(2028, 10, 1).mark, '');
  assert.equal(L.useStoredHolidays(code), true);
  const want = run('--holidays', stored, '--days', '2027-12-01', '2029-01-31').replace(/\n$/, '').split('\n');
  const mismatches = [];
  let marks = 0;
  for (const line of want) {
    const [date, , mark, , , , status] = line.split('\t');
    const info = L.dayInfo(...parseIso(date));
    if (info.mark !== mark || info.holidayStatus !== status) mismatches.push(`${date}: page ${info.mark} ${info.holidayStatus}, core ${mark} ${status}`);
    if (mark) marks++;
  }
  assert.deepEqual(mismatches.slice(0, 10), []);
  assert.equal(marks, made.days.length);
  assert.equal(L.dayInfo(2028, 2, 14).mark, '班');
  assert.equal(L.dayInfo(2028, 10, 7).holidayStatus, '国庆节假期');
  assert.equal(L.dayInfo(2029, 5, 1).holidayStatus, '2029年节假日安排尚未公布');
  assert.equal(L.useStoredHolidays(''), true);  // the program took nothing: back to the table
  assert.equal(L.dayInfo(2028, 2, 14).mark, '');
  fs.rmSync(folder, { recursive: true });
});

test('the solar terms: every year has its 24, two a month, as clocktext --terms prints them', () => {
  for (const y of [1901, 1949, 2025, 2026, 2050]) {
    const want = run('--terms', String(y)).trim().split('\n');
    const got = [];
    for (let m = 1; m <= 12; m++)
      for (let d = 1; d <= L.monthLength(y, m); d++) {
        const t = L.solarTermOn(y, m, d);
        if (t) got.push(`${iso(y, m, d)}\t${t.name}`);
      }
    assert.deepEqual(got, want, String(y));
  }
  assert.equal(L.dayInfo(2025, 4, 4).label, '清明');
  assert.equal(L.dayInfo(2025, 12, 21).label, '冬至');
  assert.equal(L.dayInfo(2026, 12, 22).label, '冬至');
});

test('the header year follows the lunar year of the chosen day', () => {
  assert.equal(L.lunarYearName(2025, 1, 28), '甲辰(龙)年');  // 除夕
  assert.equal(L.lunarYearName(2025, 1, 29), '乙巳(蛇)年');  // 春节
  assert.equal(L.lunarYearName(2025, 1, 1), '甲辰(龙)年');
  assert.equal(L.lunarYearName(2025, 12, 31), '乙巳(蛇)年');
  assert.equal(L.lunarYearName(1901, 1, 1), '庚子(鼠)年');
  const page = scriptOf('calendar-page');
  assert.match(page, /setText\(byId\('year-name'\), L\.lunarYearName\(state\.selected\.year/);
});

test('the month grid shows six whole weeks from the chosen first weekday', () => {
  for (let y = 1901; y <= 2050; y++) {
    for (let m = 1; m <= 12; m++) {
      for (const first of [1, 0]) {
        const cells = L.monthGrid(y, m, first);
        assert.equal(cells.length, 42);
        const where = `${y}-${m} from ${first}`;
        const start = new Date(Date.UTC(cells[0].year, cells[0].month - 1, cells[0].day));
        assert.equal(start.getUTCDay(), first, where);
        cells.forEach((c, i) => {
          const t = new Date(start.getTime() + i * 86400000);
          assert.equal(`${c.year}-${c.month}-${c.day}`, `${t.getUTCFullYear()}-${t.getUTCMonth() + 1}-${t.getUTCDate()}`, where);
          assert.equal(c.weekday, t.getUTCDay(), where);
          assert.equal(c.inMonth, c.year === y && c.month === m, where);
          assert.ok(c.lunar, `${where}: cell ${i} has a lunar date`);
          const name = c.lunar.day === 1 ? L.lunarMonthName(c.lunar.month, c.lunar.leap) : L.lunarDayName(c.lunar.day);
          assert.equal(c.label, c.festivals.length ? c.festivals[0] : c.term || name, where);
        });
        assert.equal(cells.filter((c) => c.inMonth).length, L.monthLength(y, m), where);
        assert.ok(cells[0].day === 1 || !cells[0].inMonth, where);
      }
    }
  }
});

test('a few days as a wall calendar shows them', () => {
  const cases = [
    [[2026, 2, 17], '春节', '正月初一'],
    [[2023, 3, 22], '闰二月', '闰二月初一'],
    [[2023, 4, 20], '谷雨', '三月初一'],  // the term before the month's name
    [[2023, 5, 19], '四月', '四月初一'],
    [[2033, 12, 22], '闰十一月', '闰十一月初一'],
    [[2011, 12, 12], '十八', '十一月十八'],
    [[2051, 2, 10], '除夕', '十二月廿九'],
    [[1901, 2, 18], '除夕', '十二月三十'],
    [[1900, 12, 22], '十一月', '十一月初一'],
    [[2025, 1, 1], '元旦', '十二月初二'],
  ];
  for (const [[y, m, d], label, lunarText] of cases) {
    const info = L.dayInfo(y, m, d);
    assert.equal(info.label, label, `${y}-${m}-${d}`);
    assert.equal(info.lunarText, lunarText, `${y}-${m}-${d}`);
  }
  assert.equal(L.ganzhiYear(1984), '甲子(鼠)年');
  assert.equal(L.ganzhiYear(2026), '丙午(马)年');
  assert.equal(L.lunarYearDays(1901), 354);
  assert.equal(L.lunarYearDays(2012), 384);
});

test('the page runs in the WebBrowser control: ES5, newest engine, new-window links', () => {
  let acorn;
  try { acorn = require('acorn'); } catch (e) { acorn = require('/usr/share/nodejs/acorn'); }
  for (const id of ['lunar-calendar', 'almanac', 'user-days', 'calendar-page']) {
    assert.doesNotThrow(() => acorn.parse(scriptOf(id), { ecmaVersion: 5 }), `${id} is ES5`);
  }
  const head = /<head>([\s\S]*?)<\/head>/.exec(html)[1];
  // X-UA-Compatible only counts before any other element but title and meta.
  const beforeIt = head.slice(0, head.indexOf('X-UA-Compatible'));
  assert.match(head, /<meta http-equiv="X-UA-Compatible" content="IE=edge">/);
  assert.doesNotMatch(beforeIt, /<(?!meta|title|\/title)[a-z]/i);
  assert.match(head, /<meta charset="utf-8">/);
  assert.doesNotMatch(html, /\/\*@/, 'no template marker is left');
  assert.ok(!html.startsWith('\uFEFF'), 'no byte-order mark');
  const links = html.match(/<a\b[^>]*>/g) || [];
  assert.ok(links.length > 0);
  for (const a of links) if (/href="https?:/.test(a)) assert.match(a, /target="_blank"/, a);
});

// The user's days: the page's rule against the same lunar-javascript table
// the core is checked against, and the page itself in a small stand-in DOM.
const anniversaries = fs.readFileSync(path.join(path.dirname(fixturePath), 'anniversaries-lunar-javascript.tsv'), 'utf8')
  .split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));
const userDaysIn = (external) => vm.runInNewContext(
  `${scriptOf('lunar-calendar')}\n${scriptOf('user-days')}\nUserDays;`, { window: { external } });

test('the user\'s days fall where the core puts them, every year 1901-2050', () => {
  const U = userDaysIn({});
  const specs = [...new Set(anniversaries.map(([spec]) => spec))];
  const list = U.parse(specs.map((spec) => `${spec}\t0\t${spec}`).join('\n'));
  assert.equal(list.length, specs.length);
  const found = new Map(specs.map((s) => [s, []]));
  for (let n = Date.UTC(1901, 0, 1); n <= Date.UTC(2051, 11, 31); n += 86400000) {
    const d = new Date(n);
    const y = d.getUTCFullYear(), m = d.getUTCMonth() + 1, day = d.getUTCDate();
    for (const name of U.namesOn(y, m, day, list)) found.get(name).push(iso(y, m, day));
  }
  for (const spec of specs)
    assert.deepEqual(found.get(spec), anniversaries.filter(([s]) => s === spec).map(([, , date]) => date), spec);
  // From the first year on only; lines that are no day are left out.
  const first = U.parse('lunar:L04-10\t2021\t忌日\nlunar:13-01\t0\tx\nsolar:01-01\t0\t\nnonsense');
  assert.equal(first.length, 1);
  assert.deepEqual(Array.from(U.namesOn(2020, 6, 1, first)), []);
  assert.deepEqual(Array.from(U.namesOn(2021, 5, 21, first)), ['忌日']);
});

// The whole page's scripts, in its order, in a stand-in window and document.
const runPage = (window, document) => vm.runInNewContext(
  ['lunar-calendar', 'almanac', 'user-days', 'calendar-page'].map(scriptOf).join('\n'),
  { window, document, Option: function Option() {} });

// Just enough of a document for calendar_page.js: elements by id, the grid's
// rows and cells, the one fixed cell markup it writes, and text.
function standInDocument() {
  const byId = new Map();
  const element = (tag) => {
    const e = {
      tagName: tag.toUpperCase(), nodeType: 1, childNodes: [], style: {}, className: '', title: '', attributes: {},
      textContent: '', options: { add() {} }, cells: [], parentNode: null,
      get firstChild() { return this.childNodes[0] || null; },
      get nextSibling() { const s = this.parentNode ? this.parentNode.childNodes : []; return s[s.indexOf(this) + 1] || null; },
      appendChild(c) { c.parentNode = this; this.childNodes.push(c); this.cells = this.childNodes; return c; },
      setAttribute(k, v) { this.attributes[k] = String(v); },
      getAttribute(k) { return k in this.attributes ? this.attributes[k] : null; },
      insertRow() { return this.appendChild(element('tr')); },
      insertCell() { return this.appendChild(element('td')); },
      deleteCell(i) { this.childNodes.splice(i, 1); },
      set innerHTML(markup) {
        assert.equal(markup, '<div class="cell"><span class="mark"></span><span class="solar"></span><span class="lunar"></span></div>',
          'the only markup the page writes is its own');
        const cell = this.appendChild(element('div'));
        for (let i = 0; i < 3; i++) cell.appendChild(element('span'));
      },
    };
    return e;
  };
  return {
    getElementById(id) { if (!byId.has(id)) byId.set(id, element('div')); return byId.get(id); },
    createElement: element,
  };
}

test('the page marks the cells of the user\'s days and names them as text', () => {
  const document = standInDocument();
  const hostile = '<img src=x onerror=alert(1)>';
  const window = {
    external: { userDays: `lunar:L04-10\t0\t${hostile}\nsolar:06-01\t2020\t儿童节聚会\n` },
    location: { hash: '#2020-06-01' }, history: {}, setInterval() {},
  };
  runPage(window, document);
  const cells = document.getElementById('days').childNodes.flatMap((row) => row.childNodes).map((td) => td.firstChild);
  const marked = cells.filter((c) => /\buser-day\b/.test(c.className)).map((c) => c.childNodes[1].textContent);
  assert.deepEqual(marked, ['1'], '2020-06-01: 闰四月初十 and 6月1日');
  const detail = document.getElementById('detail-user-days');
  assert.equal(detail.textContent, `${hostile} 等2项`, 'the first name and how many, as text, on one line');
  assert.equal(detail.title, `${hostile}\n儿童节聚会`, 'every name in the tooltip');
  assert.equal(detail.style.display, '');
  assert.match(cells.find((c) => /\buser-day\b/.test(c.className)).title, /儿童节聚会/);
});

// The almanac: the page's rules and tables against lunar-javascript's reading
// of every day (the fixture the core is checked against, read as the fixture's
// writer reads it back), and against what the program prints.
const A = vm.runInNewContext(`${scriptOf('lunar-calendar')}\n${scriptOf('almanac')}\nAlmanac;`, {});
const { decode } = require(path.join(__dirname, '..', '..', 'tools', 'lunar-reference', 'almanac-fixture.js'));
const pageAlmanac = (y, m, d) => {
  const a = A.dayAlmanac(y, m, d);
  return {
    month: A.stemBranchName(a.monthStemBranch), day: A.stemBranchName(a.dayStemBranch),
    yi: Array.from(a.good).join(' '), ji: Array.from(a.bad).join(' '), chong: `${a.clash} ${a.sha}`,
    god: A.godText(a), officer: a.officer, pengZu: Array.from(a.pengZu).join(' '), pentad: a.pentad,
    place: `${a.pentadTerm} ${a.pentadPlace}`, fuJiu: a.fuJiu,
  };
};

test('the almanac of every day 1901-2050 as lunar-javascript reads it', () => {
  const reference = decode(fs.readFileSync(path.join(path.dirname(fixturePath), 'almanac-lunar-javascript.tsv'), 'utf8'));
  assert.equal(reference.length, L.dayNumber(2050, 12, 31) - L.dayNumber(1901, 1, 1) + 1);
  assert.equal(reference[0].date, '1901-01-01');
  const mismatches = [];
  for (const want of reference) {
    const got = pageAlmanac(...parseIso(want.date));
    for (const key of Object.keys(got))
      if (got[key] !== want[key]) mismatches.push(`${want.date} ${key}: page ${got[key]}, lunar-javascript ${want[key]}`);
  }
  assert.deepEqual(mismatches.slice(0, 10), []);
  for (const [y, m, d] of [[1900, 12, 31], [2051, 1, 1], [2025, 2, 29], [2025, 13, 1]])
    assert.equal(A.dayAlmanac(y, m, d), null, `${y}-${m}-${d}`);
});

test('the almanac says what clocktext --almanac says', async () => {
  // Every day of 2025, the first of every month, the ends.
  const dates = new Set(['1901-01-01', '2050-12-31']);
  for (let n = Date.UTC(2025, 0, 1); n < Date.UTC(2026, 0, 1); n += 86400000) dates.add(new Date(n).toISOString().slice(0, 10));
  for (let y = 1901; y <= 2050; y++) for (let m = 1; m <= 12; m++) dates.add(iso(y, m, 1));
  const printed = await clocktextOf('--almanac', [...dates]);
  const mismatches = [];
  for (const date of dates) {
    const a = pageAlmanac(...parseIso(date));
    const want = [`宜\t${a.yi}`, `忌\t${a.ji}`, `冲\t${a.chong}`, `值神\t${a.god}`, `建除\t${a.officer}`, `彭祖\t${a.pengZu}`,
      `物候\t${a.pentad}`, `九伏\t${a.fuJiu}`, ''];
    if (printed.get(date).join('\n') !== want.join('\n')) mismatches.push(`${date}: page ${want}, clocktext ${printed.get(date)}`);
  }
  assert.deepEqual(mismatches.slice(0, 5), []);
  assert.ok(dates.size > 2000);
});

test('the side panel shows the day\'s almanac as text: a 黄道 day and a 黑道 day', () => {
  const cases = [
    { date: '2050-01-03', path: '黑道', pathClass: 'black', god: '勾陈', officer: '危', ganzhi: '丙子月 癸未日',
      yi: '冠笄 纳财 掘井 开池 出火 安床 交易 立券 畋猎 结网 理发 放水', ji: '安门 动土 破土 行丧 安葬 成服',
      clash: '冲牛(丁丑) 煞西', pentad: '水泉动', place: '冬至 三候', season: '二九第5天',
      pengZu: '彭祖百忌 癸不词讼理弱敌强 未不服药毒气入肠' },
    { date: '2025-07-20', path: '黄道', pathClass: 'yellow', god: '金匮', officer: '危', ganzhi: '癸未月 庚寅日',
      clash: '冲猴(甲申) 煞北', pentad: '鹰始挚', place: '小暑 三候', season: '初伏第1天' },
  ];
  for (const c of cases) {
    const document = standInDocument();
    const window = { external: {}, location: { hash: `#${c.date}` }, history: {}, setInterval() {} };
    runPage(window, document);
    const text = (id) => document.getElementById(id).textContent;
    const a = A.dayAlmanac(...parseIso(c.date));
    assert.equal(text('detail-path'), c.path, c.date);
    assert.equal(document.getElementById('detail-path').className, c.pathClass, c.date);
    assert.equal(text('detail-god-name'), c.god, c.date);
    assert.equal(text('detail-officer'), c.officer, c.date);
    assert.equal(text('detail-ganzhi'), c.ganzhi, c.date);
    assert.equal(text('detail-yi-text'), c.yi || Array.from(a.good).join(' '), c.date);
    assert.equal(text('detail-ji-text'), c.ji || Array.from(a.bad).join(' '), c.date);
    assert.equal(text('detail-clash'), c.clash, c.date);
    assert.equal(text('detail-pentad-name'), c.pentad, c.date);
    assert.equal(text('detail-pentad-place'), c.place, c.date);
    assert.equal(text('detail-season'), c.season, c.date);
    assert.equal(document.getElementById('detail-almanac').style.display, '', c.date);
    if (c.pengZu) assert.equal(document.getElementById('detail-almanac').title, c.pengZu);
  }
  // The template holds the almanac's elements, the tags as the page's own text.
  for (const id of ['detail-yi-text', 'detail-ji-text', 'detail-clash', 'detail-god-name', 'detail-path', 'detail-officer',
    'detail-pentad-name', 'detail-pentad-place', 'detail-ganzhi'])
    assert.match(html, new RegExp(`<span id="${id}"></span>|<div id="${id}"></div>`), id);
  assert.match(html, /<span class="tag">宜<\/span>/);
  assert.match(html, /<span class="tag">忌<\/span>/);
  // The tables reach the script as quoted CJK names and hex digits only.
  const tables = scriptOf('almanac').match(/var [A-Z_]+ = \[[\s\S]*?\];/g);
  assert.equal(tables.length, 9);
  for (const t of tables) assert.match(t, /^var [A-Z_]+ = \[(\s|'[\u3400-\u9fff]+'|'[0-9a-f]*,[0-9a-f]*'|[01]|,)*\];$/);
});

// The page on a day of our choosing: its clock says `today` at noon.
const clockAt = (y, m, d) => {
  const RealDate = Date;
  return class extends RealDate {
    constructor(...args) { if (args.length) super(...args); else super(y, m - 1, d, 12, 0, 0); }
    static now() { return new RealDate(y, m - 1, d, 12, 0, 0).getTime(); }
  };
};

test('the side panel says how far the chosen day is beside the day, and the next term\'s distance with the term', () => {
  const today = [2027, 1, 4];  // the day before 小寒, a month before 春节
  const cases = [
    { date: '2027-01-04', distance: '今天', term: '下一节气 小寒 1月5日（明天）' },
    { date: '2027-01-05', distance: '明天', term: '下一节气 大寒 1月20日（16天后）' },
    { date: '2027-01-01', distance: '3天前', term: '下一节气 小寒 1月5日（明天）' },
    { date: '2026-12-31', distance: '4天前', term: '下一节气 小寒 1月5日（明天）' },
    { date: '2027-02-06', distance: '33天后', term: '下一节气 雨水 2月19日（46天后）' },
    { date: '2026-12-01', distance: '34天前', term: '下一节气 大雪 12月7日（28天前）' },
  ];
  for (const c of cases) {
    const document = standInDocument();
    const window = { external: {}, location: { hash: `#${c.date}` }, history: {}, setInterval() {} };
    vm.runInNewContext(['lunar-calendar', 'almanac', 'user-days', 'calendar-page'].map(scriptOf).join('\n'),
      { window, document, Option: function Option() {}, Date: clockAt(...today) });
    assert.equal(document.getElementById('detail-distance').textContent, c.distance, c.date);
    assert.equal(document.getElementById('detail-next-term').textContent, c.term, c.date);
  }
  // In the template the distance stands in the day's own block, after its
  // lunar date; nothing follows the next term but the footer.
  assert.match(html, /<div id="detail-date">[\s\S]*?<div id="detail-lunar"><\/div>\s*<div id="detail-distance"><\/div>\s*<\/div>/);
  assert.match(html, /<div id="detail-next-term"><\/div>\s*<div id="detail-footer">/);
});
