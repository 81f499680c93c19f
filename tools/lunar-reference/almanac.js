#!/usr/bin/env node
// Writes the almanac's tables (黄历) from lunar-javascript 1.7.7 (MIT):
//
//   res/data/almanac-yi-ji.tsv   what a day is good (宜) and bad (忌) for, by the
//                                month's branch and the day's stem-branch, the
//                                activities in the table's own order
//   res/data/almanac-names.tsv   the twelve day gods (值神) with 黄道 or 黑道, the
//                                twelve day officers (建除), the 彭祖百忌 lines of
//                                the ten stems and twelve branches, and the three
//                                pentads (物候) of each solar term
//
// lunar-javascript looks 宜 and 忌 up by the month's stem-branch and the day's;
// its entries depend on the month's branch alone, which this script checks, so
// the table is written by branch: 12 x 60 rows. The rules that pick a row, a god
// or an officer for a day are the program's own. Regenerate with:
//   cd tools/lunar-reference && npm ci && node almanac.js
'use strict';
const fs = require('fs');
const path = require('path');
const { LunarUtil } = require('lunar-javascript');

const STEMS = '甲乙丙丁戊己庚辛壬癸';
const BRANCHES = '子丑寅卯辰巳午未申酉戌亥';
const JIA_ZI = LunarUtil.JIA_ZI;
// Solar terms in Gregorian-year order, as res/data/solar-terms.tsv has them;
// lunar-javascript's pentads begin with 冬至's.
const TERMS = ['小寒', '大寒', '立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至',
  '小暑', '大暑', '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至'];

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const list = (names) => {
  for (const n of names) check(/^\S+$/.test(n), `an activity with a space: ${n}`);
  return names.join(' ');
};

// The months from 正月 (寅) to 十二月 (丑).
const yiJi = [
  '# What a day is good (宜) and bad (忌) for, by the month\'s branch (the month begins on the day of its 节)',
  '# and the day\'s stem-branch; from lunar-javascript 1.7.7 (MIT), written by tools/lunar-reference/almanac.js.',
  '# month\tday\t宜\t忌',
];
for (let k = 0; k < 12; k++) {
  const branch = (k + 2) % 12;
  for (let d = 0; d < 60; d++) {
    const rows = new Set();
    for (let m = branch; m < 60; m += 12) {
      rows.add(`${list(LunarUtil.getDayYi(JIA_ZI[m], JIA_ZI[d]))}\t${list(LunarUtil.getDayJi(JIA_ZI[m], JIA_ZI[d]))}`);
    }
    check(rows.size === 1, `宜忌 of ${JIA_ZI[d]} days differ between the ${BRANCHES[branch]} months of other stems`);
    yiJi.push(`${BRANCHES[branch]}\t${JIA_ZI[d]}\t${[...rows][0]}`);
  }
}

const names = [
  '# The almanac\'s names, from lunar-javascript 1.7.7 (MIT), written by tools/lunar-reference/almanac.js:',
  '#  值神  the twelve day gods in the order they follow each other, each 黄道 or 黑道',
  '#  建除  the twelve day officers, from 建 (the day of the month\'s own branch)',
  '#  彭祖  彭祖百忌: the line of each stem, then of each branch',
  '#  物候  each solar term and its three pentads (初候, 二候, 三候)',
];
for (let i = 1; i <= 12; i++) {
  const god = LunarUtil.TIAN_SHEN[i];
  const kind = LunarUtil.TIAN_SHEN_TYPE[god];
  check(kind === '黄道' || kind === '黑道', `${god}: ${kind}`);
  names.push(`值神\t${god}\t${kind}`);
}
for (let i = 1; i <= 12; i++) names.push(`建除\t${LunarUtil.ZHI_XING[i]}`);
for (let i = 0; i < 10; i++) {
  const line = LunarUtil.PENGZU_GAN[i + 1];
  check(line.startsWith(STEMS[i]), line);
  names.push(`彭祖\t${STEMS[i]}\t${line}`);
}
for (let i = 0; i < 12; i++) {
  const line = LunarUtil.PENGZU_ZHI[i + 1];
  check(line.startsWith(BRANCHES[i]), line);
  names.push(`彭祖\t${BRANCHES[i]}\t${line}`);
}
check(LunarUtil.WU_HOU.length === 72 && LunarUtil.JIE_QI[0] === '冬至', 'lunar-javascript\'s pentads');
TERMS.forEach((term, i) => {
  const from = ((LunarUtil.JIE_QI.indexOf(term) * 3) % 72);
  names.push(`物候\t${term}\t${LunarUtil.WU_HOU.slice(from, from + 3).join('\t')}`);
});

const data = path.join(__dirname, '..', '..', 'res', 'data');
fs.writeFileSync(path.join(data, 'almanac-yi-ji.tsv'), yiJi.join('\n') + '\n');
fs.writeFileSync(path.join(data, 'almanac-names.tsv'), names.join('\n') + '\n');
console.log(`almanac: ${yiJi.length - 3} rows of 宜忌, ${names.length - 5} names`);
