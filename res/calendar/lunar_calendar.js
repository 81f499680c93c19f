// The calendar page's lunar calendar: the same tables and the same arithmetic
// as the program's own (core/lunar_calendar.cpp), Chinese texts as the clock
// writes them, the traditional festivals, and the month grid the page draws.
// ES5 only: the page also runs in the WebBrowser control of older Windows.
var LunarCalendar = (function () {
    'use strict';

    // Filled in by tools/calendar-page/make_page.py from core/lunar_tables.h.
    var MONTH_BITS = [/*@LUNAR_MONTH_BITS@*/];
    var LEAP_MONTHS = [/*@LUNAR_LEAP_MONTHS@*/];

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
        101: '春节', 115: '元宵', 505: '端午', 707: '七夕',
        815: '中秋', 909: '重阳', 1208: '腊八'
    };
    var SOLAR_FESTIVALS = {101: '元旦', 501: '劳动节', 1001: '国庆节'};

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

    // The festivals of a Gregorian date, traditional ones first. 除夕 is the
    // last day of the year's last month, the day before 春节.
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
        return names;
    }

    // One day of the month grid: its date, the texts a cell shows and what
    // marks it. `label` is the festival, else the month name on a lunar
    // month's first day, else the lunar day name.
    function dayInfo(y, m, d) {
        var lunar = solarToLunar(y, m, d);
        var names = festivals(y, m, d, lunar);
        var label = '';
        if (names.length) label = names[0];
        else if (lunar) label = lunar.day === 1 ? lunarMonthName(lunar.month, lunar.leap) : lunarDayName(lunar.day);
        return {
            year: y, month: m, day: d,
            weekday: weekday(y, m, d),
            lunar: lunar,
            lunarText: lunar ? lunarMonthName(lunar.month, lunar.leap) + lunarDayName(lunar.day) : '',
            festivals: names,
            label: label,
            isFestival: names.length > 0,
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
        zodiac: zodiac,
        weekdayName: weekdayName,
        lunarMonthName: lunarMonthName,
        lunarDayName: lunarDayName,
        festivals: festivals,
        dayInfo: dayInfo,
        monthGrid: monthGrid
    };
})();
