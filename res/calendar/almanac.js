// The calendar page's almanac (黄历) of a day, 1901-2050: the same tables and
// the same rules as the program's (core/almanac.cpp), from LunarCalendar's
// day count and solar terms.
// ES5 only: the page also runs in the WebBrowser control of older Windows.
var Almanac = (function (L) {
    'use strict';

    // Filled in by tools/calendar-page/make_page.py from res/data/almanac-*.tsv:
    // the activities; per month branch (子 first) and day stem-branch (甲子
    // first) the 宜 and the 忌 of the day, two hex digits an activity, split
    // by a comma; the day gods from 青龙 and whether each is 黄道; the day
    // officers from 建; the 彭祖百忌 lines of 甲..癸 and 子..亥; three pentads a
    // term, 小寒's first.
    var ACTIVITIES = [/*@ALMANAC_ACTIVITIES@*/];
    var YI_JI = [/*@ALMANAC_YI_JI@*/];
    var GODS = [/*@ALMANAC_GODS@*/];
    var YELLOW_PATH = [/*@ALMANAC_YELLOW_PATH@*/];
    var OFFICERS = [/*@ALMANAC_OFFICERS@*/];
    var PENG_ZU_STEMS = [/*@ALMANAC_PENG_ZU_STEMS@*/];
    var PENG_ZU_BRANCHES = [/*@ALMANAC_PENG_ZU_BRANCHES@*/];
    var PENTADS = [/*@ALMANAC_PENTADS@*/];

    var FIRST_YEAR = 1901;
    var LAST_YEAR = 2050;
    var STEMS = '甲乙丙丁戊己庚辛壬癸';
    var BRANCHES = '子丑寅卯辰巳午未申酉戌亥';
    var ANIMALS = '鼠牛虎兔龙蛇马羊猴鸡狗猪';
    // 煞 by the day's branch: 申子辰 南, 巳酉丑 东, 寅午戌 北, 亥卯未 西.
    var SHA = '南东北西';
    var PLACES = ['初候', '二候', '三候'];

    function mod(a, n) {
        return ((a % n) + n) % n;
    }

    // 甲子 .. 癸亥 for 0..59.
    function stemBranchName(index) {
        return STEMS.charAt(index % 10) + BRANCHES.charAt(index % 12);
    }

    // The stem-branch of a stem and a branch of the same parity.
    function stemBranchOf(stem, branch) {
        return mod(6 * stem - 5 * branch, 60);
    }

    function activities(hex) {
        var names = [];
        for (var i = 0; i + 1 < hex.length; i += 2) names.push(ACTIVITIES[parseInt(hex.substr(i, 2), 16)]);
        return names;
    }

    // The latest solar term on this day or before it: {index, day number}.
    function termOnOrBefore(y, m, today) {
        for (var index = 2 * m - 1; index >= 2 * m - 3; index--) {
            var day = index < 0 ? L.termDayNumber(y - 1, 23) : L.termDayNumber(y, index);
            if (day && day <= today) return {index: mod(index, 24), day: day};
        }
        return null;  // not reached inside the almanac's years
    }

    // The almanac of a date, or null outside 1901-2050:
    // {monthStemBranch, dayStemBranch (0..59), good, bad (lists of 宜 and 忌),
    //  clash (冲牛(丁丑)), sha (煞西), god, yellowPath, officer, pengZu (the two
    //  lines), pentad, pentadTerm (冬至), pentadPlace (三候), fuJiu}.
    // The month begins on the day of its 节 (the even terms, 小寒 first).
    function dayAlmanac(y, m, d) {
        if (y < FIRST_YEAR || y > LAST_YEAR || m < 1 || m > 12 || d < 1 || d > L.monthLength(y, m)) return null;
        var today = L.dayNumber(y, m, d);
        // 1 January 2000 was a 戊午 day; 立春 1984 began a 丙寅 month.
        var day = mod(today + 14, 60);
        var month = mod(12 * y + (today >= L.termDayNumber(y, 2 * (m - 1)) ? m - 1 : m - 2) + 13, 60);
        var stem = day % 10, branch = day % 12, monthBranch = month % 12;
        var lists = YI_JI[monthBranch * 60 + day].split(',');
        var clash = mod(branch + 6, 12);
        // 青龙 stands on 子 in the 寅 and 申 months and two branches on with
        // each month after; 建 on the month's own branch.
        var god = mod(branch + 4 - 2 * monthBranch, 12);
        // Three pentads a term, five days each; the last lasts to the next term.
        var term = termOnOrBefore(y, m, today);
        var place = Math.min(Math.floor((today - term.day) / 5), 2);
        return {
            monthStemBranch: month,
            dayStemBranch: day,
            good: activities(lists[0]),
            bad: activities(lists[1]),
            clash: '冲' + ANIMALS.charAt(clash) + '(' + stemBranchName(stemBranchOf(mod(stem + 4, 10), clash)) + ')',
            sha: '煞' + SHA.charAt(branch % 4),
            god: GODS[god],
            yellowPath: YELLOW_PATH[god] === 1,
            officer: OFFICERS[mod(branch - monthBranch, 12)],
            pengZu: [PENG_ZU_STEMS[stem], PENG_ZU_BRANCHES[branch]],
            pentad: PENTADS[3 * term.index + place],
            pentadTerm: L.termName(term.index),
            pentadPlace: PLACES[place],
            fuJiu: L.fuJiu(y, m, d)
        };
    }

    // 勾陈(黑道)
    function godText(almanac) {
        return almanac.god + (almanac.yellowPath ? '(黄道)' : '(黑道)');
    }

    return {
        FIRST_YEAR: FIRST_YEAR,
        LAST_YEAR: LAST_YEAR,
        stemBranchName: stemBranchName,
        dayAlmanac: dayAlmanac,
        godText: godText
    };
})(LunarCalendar);
