// The user's days on the calendar page: the list the program hands over as
// text (window.external.userDays: one day a line, "lunar:MM-DD",
// "lunar:LMM-DD" or "solar:MM-DD", a tab, the first year or 0, a tab, the
// name), and the days each falls on, by the program's rule
// (core/anniversary.cpp). Names are data: the page shows them as text only.
// ES5 only, like the rest of the page.
var UserDays = (function () {
    'use strict';
    var L = LunarCalendar;
    var days = [];
    var loadedText = '';

    function parse(text) {
        var list = [];
        var lines = String(text || '').split('\n');
        for (var i = 0; i < lines.length; i++) {
            var fields = lines[i].split('\t');
            var m = /^(lunar|solar):(L?)(\d\d)-(\d\d)$/.exec(fields[0]);
            if (!m || fields.length < 3 || !fields[2]) continue;
            var day = {lunar: m[1] === 'lunar', leap: m[2] === 'L', month: +m[3], day: +m[4],
                firstYear: +fields[1] || 0, name: fields.slice(2).join(' ')};
            if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > (day.lunar ? 30 : 31)) continue;
            list.push(day);
        }
        return list;
    }

    // The program's list, when the page runs in it; true when it changed.
    function load() {
        var text = '';
        try {
            if (window.external && typeof window.external.userDays !== 'undefined') text = String(window.external.userDays);
        } catch (e) { /* a browser without the program */ }
        if (text === loadedText) return false;
        loadedText = text;
        days = parse(text);
        return true;
    }

    // Whether `d` falls on the Gregorian day y-m-d; its year when it does, else 0.
    function yearOn(d, y, m, day, lunar) {
        if (d.lunar) {
            if (!lunar || lunar.year < L.FIRST_YEAR || lunar.year > L.LAST_YEAR) return 0;
            // A leap date in a year without that leap month falls in the ordinary month.
            var inLeap = d.leap && L.leapMonth(lunar.year) === d.month;
            if (lunar.month !== d.month || lunar.leap !== inLeap) return 0;
            return Math.min(d.day, lunar.monthDays) === lunar.day ? lunar.year : 0;
        }
        if (m !== d.month || y < L.FIRST_YEAR || y > L.LAST_YEAR) return 0;
        return Math.min(d.day, L.monthLength(y, m)) === day ? y : 0;
    }

    // The names of the days on y-m-d, in the list's order.
    function namesOn(y, m, d, list) {
        list = list || days;
        var names = [];
        if (!list.length) return names;
        var lunar = L.solarToLunar(y, m, d);
        for (var i = 0; i < list.length; i++) {
            var year = yearOn(list[i], y, m, d, lunar);
            if (year && (!list[i].firstYear || year >= list[i].firstYear)) names.push(list[i].name);
        }
        return names;
    }

    return {parse: parse, load: load, namesOn: namesOn};
})();
