// Reads tests/fixtures/almanac-lunar-javascript.tsv back into one reading a
// day (almanac-days.js says what each kind of line holds): {date, month, day
// (stem-branches), yi, ji (activities separated by spaces), chong, god,
// officer, pengZu, pentad, place, fuJiu}. Plain JavaScript, no package: the
// fixture's writer checks itself with it, and the calendar page's test reads
// the fixture with it.
'use strict';

const STEMS = '甲乙丙丁戊己庚辛壬癸';
const BRANCHES = '子丑寅卯辰巳午未申酉戌亥';
const JIA_ZI = Array.from({ length: 60 }, (_, i) => STEMS[i % 10] + BRANCHES[i % 12]);
const NINES = '一二三四五六七八九';
const DAY = 86400000;

const isoOf = (ms) => new Date(ms).toISOString().slice(0, 10);
const msOf = (iso) => Date.parse(`${iso}T00:00:00Z`);

function decode(text) {
  const rows = text.split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));
  const of = (kind) => rows.filter((r) => r[0] === kind);
  const activities = of('A')[0].slice(1);
  const names = (hex) => (hex.match(/../g) || []).map((x) => activities[parseInt(x, 16)]).join(' ');
  const records = new Map(of('R').map((r) => [`${r[1]}\t${r[2]}`, r.slice(3)]));
  const stems = new Map(of('G').map((r) => [r[1], r.slice(2)]));
  const pentads = of('P').map((r) => r.slice(2));
  const [, first, firstDay] = of('D')[0];

  const month = new Map();
  let last = msOf(first);
  for (const [, y, m, changes] of of('M')) {
    let k = JIA_ZI.indexOf(m);
    const at = new Set(changes.split(' ').filter(Boolean).map((c) => `${y}-${c}`));
    for (let ms = Date.UTC(+y, 0, 1); ms < Date.UTC(+y + 1, 0, 1); ms += DAY) {
      if (at.has(isoOf(ms))) k = (k + 1) % 60;
      month.set(isoOf(ms), JIA_ZI[k]);
      last = Math.max(last, ms);
    }
  }
  const pentad = new Map();
  for (const [, y, p, runs] of of('W')) {
    let ms = Date.UTC(+y, 0, 1);
    [...runs].forEach((n, i) => {
      for (let k = 0; k < +n; k++, ms += DAY) pentad.set(isoOf(ms), (+p + i) % 72);
    });
  }
  const fuJiu = new Map();
  const put = (from, days, name) => {
    for (let k = 0; k < days; k++) fuJiu.set(isoOf(from + k * DAY), `${name}第${k + 1}天`);
  };
  for (const [, y, chu, zhong, mo, nine] of of('F')) {
    if (chu !== '-') {
      put(msOf(`${y}-${chu}`), 10, '初伏');
      put(msOf(`${y}-${zhong}`), (msOf(`${y}-${mo}`) - msOf(`${y}-${zhong}`)) / DAY, '中伏');
      put(msOf(`${y}-${mo}`), 10, '末伏');
    }
    if (nine !== '-') for (let n = 0; n < 9; n++) put(msOf(`${y}-${nine}`) + 9 * n * DAY, 9, `${NINES[n]}九`);
  }

  const days = [];
  for (let ms = msOf(first), i = 0; ms <= last; ms += DAY, i++) {
    const date = isoOf(ms);
    const m = month.get(date);
    const day = JIA_ZI[(JIA_ZI.indexOf(firstDay) + i) % 60];
    const [yi, ji, god, officer] = records.get(`${m[1]}\t${day}`) || [];
    const [chong, pengZu] = stems.get(day) || [];
    const [name, place] = pentads[pentad.get(date)] || [];
    days.push({ date, month: m, day, yi: names(yi || ''), ji: names(ji || ''), chong, god, officer, pengZu,
      pentad: name, place, fuJiu: fuJiu.get(date) || '' });
  }
  return days;
}

module.exports = { decode };
