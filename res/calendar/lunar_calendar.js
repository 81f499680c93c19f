// The calendar page's lunar calendar: the same tables and the same arithmetic
// as the program's own (core/lunar_calendar.cpp), Chinese texts as the clock
// writes them, the same festivals, solar terms, holidays and 三伏/数九 as the
// program's (core/festivals.cpp, core/solar_terms.cpp, core/holidays.cpp),
// and the month grid the page draws.
// ES5 only: the page also runs in the WebBrowser control of older Windows.
var LunarCalendar = (function () {
    'use strict';

    // Filled in by tools/calendar-page/make_page.py from core/lunar_tables.h.
    var MONTH_BITS = [/*@LUNAR_MONTH_BITS@*/];
    var LEAP_MONTHS = [/*@LUNAR_LEAP_MONTHS@*/];
    // Filled in from res/data/solar-terms.tsv: the 24 names, 小寒 first, and
    // per year from 1901 the day of the month of each term (two digits each);
    // term i falls in month i / 2 + 1.
    var TERM_NAMES = [/*@SOLAR_TERM_NAMES@*/];
    var TERM_DAYS = [/*@SOLAR_TERM_DAYS@*/];
    // Filled in from res/data/holidays.tsv: the years it covers, and per day
    // (yyyymmdd) its mark, 休 or 班, followed by the holiday's name.
    var HOLIDAY_YEARS = [/*@HOLIDAY_YEARS@*/];
    var HOLIDAYS = {/*@HOLIDAYS@*/};
    // The program's names of the holidays, in the order of its stored codes.
    var STORED_NAMES = ['元旦', '春节', '清明', '劳动节', '端午', '中秋', '国庆节'];
    var STORED = {years: {}, days: {}};

    var FIRST_YEAR = 1901;
    var LAST_YEAR = 2050;
    var CUMULATIVE = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];
    var DAY0 = 693961;       // dayNumber(1901, 1, 1): lunar 1900, month 11, day 11
    var FIRST_DAY = -10;     // 22 December 1900: lunar 1900, month 11, day 1
    var NEW_YEAR_1901 = 49;  // 19 February 1901, days after 1 January 1901
    // The last convertible day, 10 February 2051, days after 1 January 1901.
    var LAST_DAY = 54827;

    var STEMS = '甲乙丙丁戊己庚辛壬癸';
    var BRANCHES = '子丑寅卯辰巳午未申酉戌亥';
    var ANIMALS = '鼠牛虎兔龙蛇马羊猴鸡狗猪';
    var WEEKDAYS = '日一二三四五六';
    var MONTH_CHARS = '正二三四五六七八九十';
    var TENS = '初十廿三';
    var UNITS = '一二三四五六七八九十';

    var LUNAR_FESTIVALS = {
        101: '春节', 115: '元宵', 202: '龙抬头', 505: '端午', 707: '七夕', 715: '中元',
        815: '中秋', 909: '重阳', 1001: '寒衣', 1015: '下元', 1208: '腊八', 1223: '小年'
    };
    var SOLAR_FESTIVALS = {
        101: '元旦', 308: '妇女节', 312: '植树节', 501: '劳动节', 504: '青年节',
        601: '儿童节', 701: '建党节', 801: '建军节', 910: '教师节', 1001: '国庆节'
    };
    // The n-th Sunday of a month: month * 10 + n.
    var SUNDAY_FESTIVALS = {52: '母亲节', 63: '父亲节'};
    var FIRST_TERM_YEAR = 1901;
    var QING_MING = 6, XIA_ZHI = 11, LI_QIU = 14, DONG_ZHI = 23;
    var GENG = 6;  // 庚, the stem of the dog days
    var NUMBERS = '一二三四五六七八九';

    function isLeapYear(y) {
        return (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
    }

    function monthLength(y, m) {
        var days = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1];
        return m === 2 && isLeapYear(y) ? 29 : days;
    }

    // Proleptic Gregorian day count, 1 January of year 1 being day 1.
    function dayNumber(y, m, d) {
        var p = y - 1;
        var n = 365 * p + Math.floor(p / 4) - Math.floor(p / 100) + Math.floor(p / 400) + CUMULATIVE[m - 1] + d;
        if (isLeapYear(y) && m > 2) n += 1;
        return n;
    }

    // The date `days` days after (y, m, d); days may be negative.
    function addDays(y, m, d, days) {
        var date = new Date(Date.UTC(2000, 0, 1));
        date.setUTCFullYear(y, m - 1, d + days);
        return {year: date.getUTCFullYear(), month: date.getUTCMonth() + 1, day: date.getUTCDate()};
    }

    // 0 for Sunday.
    function weekday(y, m, d) {
        return dayNumber(y, m, d) % 7;
    }

    function leapMonth(y) {
        if (y < FIRST_YEAR || y > LAST_YEAR) return 0;
        var c = y - FIRST_YEAR;
        var b = LEAP_MONTHS[Math.floor(c / 2)];
        return c % 2 === 0 ? b >> 4 : b & 15;
    }

    // The length of lunar month m of year y, and of the leap month after it (0 if none).
    function lunarMonthDays(y, m) {
        var leap = leapMonth(y);
        var word = MONTH_BITS[y - FIRST_YEAR];
        var bit = leap !== 0 && m > leap ? 15 - m : 16 - m;
        return {
            days: (word >> bit) & 1 ? 30 : 29,
            leapDays: m === leap ? ((word >> (bit - 1)) & 1 ? 30 : 29) : 0
        };
    }

    var YEAR_DAYS = (function () {
        var all = [];
        for (var y = FIRST_YEAR; y <= LAST_YEAR; y++) {
            var total = 0;
            for (var m = 1; m <= 12; m++) {
                var l = lunarMonthDays(y, m);
                total += l.days + l.leapDays;
            }
            all.push(total);
        }
        return all;
    })();

    function lunarYearDays(y) {
        return y >= FIRST_YEAR && y <= LAST_YEAR ? YEAR_DAYS[y - FIRST_YEAR] : 0;
    }

    // The lunar date of a Gregorian date from 22 December 1900 to 10 February
    // 2051: {year, month, day, leap, monthDays}; null outside. A leap month
    // has the number of the month it follows and leap set.
    function solarToLunar(y, m, d) {
        if (y < 1900 || y > 2051) return null;
        var n = dayNumber(y, m, d) - DAY0;
        if (n < FIRST_DAY || n > LAST_DAY) return null;
        if (n < NEW_YEAR_1901) {
            if (n >= 19) return {year: 1900, month: 12, day: n - 18, leap: false, monthDays: 30};
            return {year: 1900, month: 11, day: n + 11, leap: false, monthDays: 29};
        }
        n -= NEW_YEAR_1901;
        var year = FIRST_YEAR;
        while (n >= YEAR_DAYS[year - FIRST_YEAR]) {
            n -= YEAR_DAYS[year - FIRST_YEAR];
            year += 1;
        }
        var leap = leapMonth(year);
        for (var i = 1; i <= 12; i++) {
            var l = lunarMonthDays(year, i);
            if (n < l.days) return {year: year, month: i, day: n + 1, leap: false, monthDays: l.days};
            n -= l.days;
            if (i === leap) {
                if (n < l.leapDays) return {year: year, month: i, day: n + 1, leap: true, monthDays: l.leapDays};
                n -= l.leapDays;
            }
        }
        return null;  // not reached: the year walk stops inside the year
    }

    // "丙午(马)年" for a year number, as the clock writes it.
    function ganzhiYear(year) {
        var k = year - 4;
        var s = ((k % 10) + 10) % 10, b = ((k % 12) + 12) % 12;
        return STEMS.charAt(s) + BRANCHES.charAt(b) + '(' + ANIMALS.charAt(b) + ')年';
    }

    // The stem-branch year of a date as the lunar calendar counts it: January
    // before 春节 still belongs to the year before. The Gregorian year's own
    // outside the tables.
    function lunarYearName(y, m, d) {
        var lunar = solarToLunar(y, m, d);
        return ganzhiYear(lunar ? lunar.year : y);
    }

    function zodiac(year) {
        return ANIMALS.charAt((((year - 4) % 12) + 12) % 12);
    }

    function weekdayName(index) {
        return '星期' + WEEKDAYS.charAt(index);
    }

    function lunarMonthName(month, leap) {
        var name = month === 11 ? '十一月' : month === 12 ? '十二月' : MONTH_CHARS.charAt(month - 1) + '月';
        return leap ? '闰' + name : name;
    }

    function lunarDayName(day) {
        if (day === 20) return '二十';
        if (day === 30) return '三十';
        return TENS.charAt(Math.floor((day - 1) / 10)) + UNITS.charAt((day - 1) % 10);
    }

    // The day of the month of term `index` (0 = 小寒) of year y; 0 outside the table.
    function termDay(y, index) {
        var days = TERM_DAYS[y - FIRST_TERM_YEAR];
        return days ? parseInt(days.substr(2 * index, 2), 10) : 0;
    }

    // The term on a date: {index, name}, or null.
    function solarTermOn(y, m, d) {
        for (var i = 2 * (m - 1); i < 2 * m; i++) {
            if (termDay(y, i) === d) return {index: i, name: TERM_NAMES[i]};
        }
        return null;
    }

    // The first term on a later day: {index, name, year, month, day}, or null.
    function nextSolarTerm(y, m, d) {
        var i = 2 * (m - 1);
        if (y < FIRST_TERM_YEAR) { y = FIRST_TERM_YEAR; i = 0; d = 0; }
        else if (termDay(y, i) <= d) i += termDay(y, i + 1) > d ? 1 : 2;
        if (i === 24) { y += 1; i = 0; }
        var day = termDay(y, i);
        return day ? {index: i, name: TERM_NAMES[i], year: y, month: Math.floor(i / 2) + 1, day: day} : null;
    }

    // The day number of term `index` of year y, 0 outside the table; also of
    // 冬至 1900 (22 December), from which the nines of early 1901 count.
    function termDayNumber(y, index) {
        if (y === FIRST_TERM_YEAR - 1 && index === DONG_ZHI) return dayNumber(y, 12, 22);
        var day = termDay(y, index);
        return day ? dayNumber(y, Math.floor(index / 2) + 1, day) : 0;
    }

    function counted(name, day) {
        return name + '第' + day + '天';
    }

    // 初伏 begins on the third 庚 day from 夏至 (夏至 itself counting), 中伏 ten
    // days later; 末伏 on the first 庚 day from 立秋, so 中伏 has 10 or 20 days.
    // 一九 begins on 冬至: nine nines of nine days.
    function fuJiu(y, m, d) {
        var today = dayNumber(y, m, d);
        var solstice = termDayNumber(y, XIA_ZHI), autumn = termDayNumber(y, LI_QIU);
        if (solstice && autumn) {
            // The day's stem: 1 January 2000 was a 戊 (4) day.
            var start = solstice + (GENG - (solstice + 4) % 10 + 10) % 10 + 20;
            var lastStart = start + 10 + (autumn > start + 20 ? 20 : 10);
            if (today >= start && today < start + 10) return counted('初伏', today - start + 1);
            if (today >= start + 10 && today < lastStart) return counted('中伏', today - start - 9);
            if (today >= lastStart && today < lastStart + 10) return counted('末伏', today - lastStart + 1);
        }
        var years = [y, y - 1];
        for (var k = 0; k < 2; k++) {
            var winter = termDayNumber(years[k], DONG_ZHI);
            if (!winter || today < winter) continue;
            var n = today - winter;
            return n < 81 ? counted(NUMBERS.charAt(Math.floor(n / 9)) + '九', n % 9 + 1) : '';
        }
        return '';
    }

    // What the arrangement says of a date: {mark: '休' or '班', name}, or null
    // for an ordinary day and for a year the table does not cover.
    function holidayOn(y, m, d) {
        var key = y * 10000 + m * 100 + d;
        if (STORED.days.hasOwnProperty(key)) return STORED.days[key];
        if (y < HOLIDAY_YEARS[0] || y > HOLIDAY_YEARS[1] || STORED.years.hasOwnProperty(y)) return null;
        var entry = HOLIDAYS[key];
        return entry ? {mark: entry.charAt(0), name: entry.substr(1)} : null;
    }

    // A year after the table that no stored arrangement covers.
    function notYetPublished(y) {
        return y > HOLIDAY_YEARS[1] && !STORED.years.hasOwnProperty(y);
    }

    // 国庆节假期, 国庆节调休上班, 2027年节假日安排尚未公布, or empty.
    function holidayStatus(holiday, y) {
        if (!holiday) return notYetPublished(y) ? y + '年节假日安排尚未公布' : '';
        return holiday.name + (holiday.mark === '休' ? '假期' : '调休上班');
    }

    // The years the program took from the published arrangements since the
    // table was made, over it: "2027:20270101o0,20270214w1;..." of digits and
    // letters only, a day's date, o (休) or w (班), and one or two indices
    // into STORED_NAMES (two: a join, 国庆节、中秋). All or nothing: anything
    // else leaves the data as it was. Returns whether it was taken.
    function useStoredHolidays(code) {
        if (typeof code !== 'string' || code.length > 20000) return false;
        var years = {}, days = {};
        var parts = code ? code.split(';') : [];
        for (var i = 0; i < parts.length; i++) {
            var m = /^(\d{4}):(\d{8}[ow][0-6]{1,2}(?:,\d{8}[ow][0-6]{1,2})*)$/.exec(parts[i]);
            if (!m) return false;
            years[+m[1]] = true;
            var list = m[2].split(',');
            for (var k = 0; k < list.length; k++) {
                var e = list[k];
                var name = STORED_NAMES[+e.charAt(9)];
                if (e.length === 11) name += '、' + STORED_NAMES[+e.charAt(10)];
                days[+e.substr(0, 8)] = {mark: e.charAt(8) === 'o' ? '休' : '班', name: name};
            }
        }
        STORED.years = years;
        STORED.days = days;
        return true;
    }

    // The festivals of a Gregorian date, traditional ones first (none in a leap
    // month); 除夕 is the last day of the year's last month, the day before
    // 春节; then the fixed solar dates, 清明, 母亲节 and 父亲节.
    function festivals(y, m, d, lunar) {
        var names = [];
        lunar = lunar || solarToLunar(y, m, d);
        if (lunar && !lunar.leap) {
            var traditional = LUNAR_FESTIVALS[lunar.month * 100 + lunar.day];
            if (traditional) names.push(traditional);
            if (lunar.month === 12 && lunar.day === lunar.monthDays) names.push('除夕');
        }
        var solar = SOLAR_FESTIVALS[m * 100 + d];
        if (solar) names.push(solar);
        var term = solarTermOn(y, m, d);
        if (term && term.index === QING_MING) names.push(term.name);
        var sunday = weekday(y, m, d) === 0 && SUNDAY_FESTIVALS[m * 10 + Math.floor((d - 1) / 7) + 1];
        if (sunday) names.push(sunday);
        return names;
    }

    // One day of the month grid: its date, the texts a cell and the side
    // panel show and what marks it. `label` is the festival, else the solar
    // term, else the month name on a lunar month's first day, else the lunar
    // day name.
    function dayInfo(y, m, d) {
        var lunar = solarToLunar(y, m, d);
        var names = festivals(y, m, d, lunar);
        var term = solarTermOn(y, m, d);
        var holiday = holidayOn(y, m, d);
        var label = '';
        if (names.length) label = names[0];
        else if (term) label = term.name;
        else if (lunar) label = lunar.day === 1 ? lunarMonthName(lunar.month, lunar.leap) : lunarDayName(lunar.day);
        return {
            year: y, month: m, day: d,
            weekday: weekday(y, m, d),
            lunar: lunar,
            lunarText: lunar ? lunarMonthName(lunar.month, lunar.leap) + lunarDayName(lunar.day) : '',
            festivals: names,
            term: term ? term.name : '',
            fuJiu: fuJiu(y, m, d),
            holiday: holiday,
            mark: holiday ? holiday.mark : '',
            holidayStatus: holidayStatus(holiday, y),
            nextTerm: nextSolarTerm(y, m, d),
            label: label,
            isFestival: names.length > 0,
            isTerm: !names.length && !!term,
            isMonthStart: !!lunar && lunar.day === 1
        };
    }

    // The 42 days (six weeks) of a month view; firstWeekday is 1 for weeks
    // that start on Monday, 0 for Sunday.
    function monthGrid(y, m, firstWeekday) {
        var lead = (weekday(y, m, 1) - firstWeekday + 7) % 7;
        var cells = [];
        for (var i = 0; i < 42; i++) {
            var date = addDays(y, m, 1, i - lead);
            var info = dayInfo(date.year, date.month, date.day);
            info.inMonth = date.year === y && date.month === m;
            cells.push(info);
        }
        return cells;
    }

    return {
        FIRST_YEAR: FIRST_YEAR,
        LAST_YEAR: LAST_YEAR,
        isLeapYear: isLeapYear,
        monthLength: monthLength,
        dayNumber: dayNumber,
        addDays: addDays,
        weekday: weekday,
        leapMonth: leapMonth,
        lunarMonthDays: lunarMonthDays,
        lunarYearDays: lunarYearDays,
        solarToLunar: solarToLunar,
        ganzhiYear: ganzhiYear,
        lunarYearName: lunarYearName,
        zodiac: zodiac,
        weekdayName: weekdayName,
        lunarMonthName: lunarMonthName,
        lunarDayName: lunarDayName,
        festivals: festivals,
        solarTermOn: solarTermOn,
        nextSolarTerm: nextSolarTerm,
        termDayNumber: termDayNumber,
        termName: function (index) { return TERM_NAMES[index]; },
        fuJiu: fuJiu,
        holidayOn: holidayOn,
        holidayStatus: holidayStatus,
        useStoredHolidays: useStoredHolidays,
        HOLIDAY_YEARS: HOLIDAY_YEARS,
        dayInfo: dayInfo,
        monthGrid: monthGrid
    };
})();
