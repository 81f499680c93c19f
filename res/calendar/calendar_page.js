// The calendar page: draws the month grid and the chosen day from
// LunarCalendar and Almanac and handles the buttons, the lists and the keyboard.
// ES5 only, event handlers as properties: it also runs in old WebBrowser controls.
(function () {
    'use strict';
    var L = LunarCalendar;
    var A = Almanac;
    var WEEK_START_KEY = 'ravlo.calendar.weekStart';

    var state = {
        year: 0, month: 0,   // the month shown
        selected: null,      // {year, month, day}
        today: null,
        firstWeekday: 1      // 1: weeks start on Monday, 0: on Sunday
    };
    var cells = [];          // the 42 cells of the grid, in order
    var shownDays = [];      // what each cell shows

    function byId(id) { return document.getElementById(id); }

    function setText(element, text) {
        if ('textContent' in element) element.textContent = text;
        else element.innerText = text;
    }

    function pad2(n) { return (n < 10 ? '0' : '') + n; }

    function localToday() {
        var now = new Date();
        return {year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate()};
    }

    function sameDay(a, b) {
        return !!a && !!b && a.year === b.year && a.month === b.month && a.day === b.day;
    }

    function inRange(year, month) {
        return year >= L.FIRST_YEAR && year <= L.LAST_YEAR && month >= 1 && month <= 12;
    }

    function storedWeekStart() {
        try {
            var v = window.localStorage && window.localStorage.getItem(WEEK_START_KEY);
            if (v === '0' || v === '1') return +v;
        } catch (e) { /* no storage for local files in some browsers */ }
        return 1;
    }

    function storeWeekStart(value) {
        try {
            if (window.localStorage) window.localStorage.setItem(WEEK_START_KEY, String(value));
        } catch (e) { /* the choice then lasts as long as the page */ }
    }

    // Days from today to `date`, as a short phrase.
    function distanceText(date) {
        var t = state.today;
        var n = L.dayNumber(date.year, date.month, date.day) - L.dayNumber(t.year, t.month, t.day);
        if (n === 0) return '今天';
        if (n === 1) return '明天';
        if (n === -1) return '昨天';
        return n > 0 ? n + '天后' : -n + '天前';
    }

    function buildControls() {
        var years = byId('year-select'), months = byId('month-select');
        for (var y = L.FIRST_YEAR; y <= L.LAST_YEAR; y++) years.options.add(new Option(y + '年', String(y)));
        for (var m = 1; m <= 12; m++) months.options.add(new Option(m + '月', String(m)));
        var body = byId('days');
        for (var row = 0; row < 6; row++) {
            var tr = body.insertRow(-1);
            for (var col = 0; col < 7; col++) {
                var td = tr.insertCell(-1);
                td.innerHTML = '<div class="cell"><span class="mark"></span><span class="solar"></span>' +
                    '<span class="lunar"></span></div>';
                td.setAttribute('data-index', String(row * 7 + col));
                cells.push(td);
            }
        }
    }

    // Table rows take no innerHTML in old engines: the cells are rebuilt.
    function renderWeekdays() {
        var row = byId('weekdays');
        while (row.cells.length) row.deleteCell(0);
        for (var i = 0; i < 7; i++) {
            var w = (state.firstWeekday + i) % 7;
            var th = document.createElement('th');
            if (w === 0 || w === 6) th.className = 'weekend';
            setText(th, '日一二三四五六'.charAt(w));
            row.appendChild(th);
        }
        setText(byId('week-start'), state.firstWeekday === 1 ? '周一开始' : '周日开始');
    }

    // The cell's three texts: the 休/班 mark, the day, the label below it.
    function cellParts(cell) {
        var parts = [];
        for (var node = cell.firstChild; node; node = node.nextSibling) if (node.nodeType === 1) parts.push(node);
        return {mark: parts[0], solar: parts[1], lunar: parts[2]};
    }

    function renderGrid() {
        shownDays = L.monthGrid(state.year, state.month, state.firstWeekday);
        for (var i = 0; i < 42; i++) {
            var info = shownDays[i];
            var classes = ['cell'];
            if (!info.inMonth) classes.push('other');
            if (info.mark === '班') classes.push('workday');
            else if (info.mark === '休' || info.weekday === 0 || info.weekday === 6) classes.push('weekend');
            if (info.mark === '休') classes.push('holiday');
            if (info.isFestival) classes.push('festival');
            else if (info.isTerm) classes.push('term');
            else if (info.isMonthStart) classes.push('month-start');
            var userDays = UserDays.namesOn(info.year, info.month, info.day);
            if (userDays.length) classes.push('user-day');
            if (sameDay(info, state.today)) classes.push('today');
            if (sameDay(info, state.selected)) classes.push('selected');
            var cell = cells[i].firstChild;
            var parts = cellParts(cell);
            cell.className = classes.join(' ');
            setText(parts.mark, info.mark);
            setText(parts.solar, String(info.day));
            setText(parts.lunar, info.label);
            cell.title = info.year + '年' + info.month + '月' + info.day + '日 ' + L.weekdayName(info.weekday) +
                (info.lunar ? '\n农历' + info.lunarText : '') +
                (info.festivals.length ? '\n' + info.festivals.join(' ') : '') +
                (info.term && !info.isFestival ? '\n' + info.term : '') +
                (info.mark ? '\n' + info.holidayStatus : '') +
                (userDays.length ? '\n' + userDays.join('\n') : '');
        }
    }

    // The next term as the side panel writes it, with its own distance from
    // today: 下一节气 寒露 10月8日（3天后）.
    function nextTermText(next) {
        return next ? '下一节气 ' + next.name + ' ' + next.month + '月' + next.day + '日（' + distanceText(next) + '）' : '';
    }

    // The festivals, and the term unless it is a festival already (as 清明 is).
    function namesText(info) {
        var names = Array.prototype.slice.call(info.festivals);
        if (info.term && names.indexOf(info.term) < 0) names.push(info.term);
        return names.join(' ');
    }

    // A line of the side panel; an empty one takes no room.
    function setLine(id, text) {
        var element = byId(id);
        setText(element, text);
        element.style.display = text ? '' : 'none';
    }

    // The user's days of the chosen day on one line, as the panel by the clock
    // has them ("妈妈生日 等3项"), every name in its tooltip: a day with many
    // names and a long almanac still leaves the footer clear.
    function renderUserDays(names) {
        setLine('detail-user-days', names.length > 1 ? names[0] + ' 等' + names.length + '项' : names.join(''));
        byId('detail-user-days').title = names.join('\n');
    }

    // The day's stem-branches and its almanac card; none outside 1901-2050.
    function renderAlmanac(d) {
        var a = A.dayAlmanac(d.year, d.month, d.day);
        byId('detail-almanac').style.display = a ? '' : 'none';
        setText(byId('detail-ganzhi'), a ? A.stemBranchName(a.monthStemBranch) + '月 ' + A.stemBranchName(a.dayStemBranch) + '日' : '');
        if (!a) return;
        setText(byId('detail-yi-text'), a.good.join(' '));
        setText(byId('detail-ji-text'), a.bad.join(' '));
        setText(byId('detail-clash'), a.clash + ' ' + a.sha);
        setText(byId('detail-god-name'), a.god);
        setText(byId('detail-path'), a.yellowPath ? '黄道' : '黑道');
        byId('detail-path').className = a.yellowPath ? 'yellow' : 'black';
        setText(byId('detail-officer'), a.officer);
        setText(byId('detail-pentad-name'), a.pentad);
        setText(byId('detail-pentad-place'), a.pentadTerm + ' ' + a.pentadPlace);
        byId('detail-almanac').title = '彭祖百忌 ' + a.pengZu.join(' ');
    }

    function renderDetail() {
        var d = state.selected;
        var info = L.dayInfo(d.year, d.month, d.day);
        setText(byId('detail-month'), d.year + '年' + d.month + '月');
        setText(byId('detail-day'), String(d.day));
        setText(byId('detail-weekday'), L.weekdayName(info.weekday));
        setText(byId('detail-lunar'), info.lunar ? info.lunarText : '');
        setText(byId('detail-year'), info.lunar ? '农历' + L.ganzhiYear(info.lunar.year) : '');
        setLine('detail-festival', namesText(info));
        renderUserDays(UserDays.namesOn(d.year, d.month, d.day));
        setLine('detail-season', info.fuJiu);
        setText(byId('detail-holiday-mark'), info.mark);
        byId('detail-holiday-mark').className = info.mark === '班' ? 'work' : 'off';
        byId('detail-holiday-mark').style.display = info.mark ? '' : 'none';  // none for 尚未公布
        setText(byId('detail-holiday-text'), info.holidayStatus);
        byId('detail-holiday').style.display = info.holidayStatus ? '' : 'none';
        renderAlmanac(d);
        setLine('detail-next-term', nextTermText(info.nextTerm));
        setText(byId('detail-distance'), distanceText(d));
    }

    function render() {
        byId('year-select').value = String(state.year);
        byId('month-select').value = String(state.month);
        setText(byId('year-name'), L.lunarYearName(state.selected.year, state.selected.month, state.selected.day));
        byId('prev').disabled = state.year === L.FIRST_YEAR && state.month === 1;
        byId('next').disabled = state.year === L.LAST_YEAR && state.month === 12;
        renderGrid();
        renderDetail();
        if (window.history && window.history.replaceState) {
            try {
                window.history.replaceState(null, '', '#' + state.year + '-' + pad2(state.month) + '-' + pad2(state.selected.day));
            } catch (e) { /* some local pages refuse it; the address is only a convenience */ }
        }
    }

    // Shows a month; the chosen day keeps its number where the month has it.
    function showMonth(year, month, day) {
        if (month < 1) { year -= 1; month = 12; }
        if (month > 12) { year += 1; month = 1; }
        if (!inRange(year, month)) return;
        state.year = year;
        state.month = month;
        var keep = day || (state.selected ? state.selected.day : 1);
        state.selected = {year: year, month: month, day: Math.min(keep, L.monthLength(year, month))};
        render();
    }

    function select(date) {
        if (!inRange(date.year, date.month)) return;
        if (date.year !== state.year || date.month !== state.month) {
            showMonth(date.year, date.month, date.day);
            return;
        }
        state.selected = {year: date.year, month: date.month, day: date.day};
        render();
    }

    function moveSelection(days) {
        var s = state.selected;
        select(L.addDays(s.year, s.month, s.day, days));
    }

    function goToday() {
        state.today = localToday();
        if (inRange(state.today.year, state.today.month)) select(state.today);
        else render();
    }

    function cellIndexOf(target) {
        for (var node = target; node && node !== document; node = node.parentNode) {
            if (node.getAttribute && node.getAttribute('data-index') !== null) return +node.getAttribute('data-index');
        }
        return -1;
    }

    function onKey(e) {
        e = e || window.event;
        var target = e.target || e.srcElement;
        if (target && target.tagName === 'SELECT') return true;
        var moves = {37: -1, 39: 1, 38: -7, 40: 7};
        var key = e.keyCode;
        if (moves[key]) moveSelection(moves[key]);
        else if (key === 33) showMonth(state.year, state.month - 1);
        else if (key === 34) showMonth(state.year, state.month + 1);
        else if (key === 36) goToday();
        else return true;
        if (e.preventDefault) e.preventDefault();
        e.returnValue = false;
        return false;
    }

    // The page may stay open for days: move "today" on at midnight, and keep
    // the chosen day on today when it was there.
    function watchDate() {
        if (UserDays.load()) render();
        var now = localToday();
        if (sameDay(now, state.today)) return;
        var followed = sameDay(state.selected, state.today);
        state.today = now;
        if (followed && inRange(now.year, now.month)) select(now);
        else render();
    }

    // "#2025-01-29" or "#2025-01" opens that day or month.
    function dateFromAddress() {
        var m = /^#(\d{4})-(\d{1,2})(?:-(\d{1,2}))?$/.exec(window.location.hash || '');
        if (!m) return null;
        var date = {year: +m[1], month: +m[2], day: m[3] ? +m[3] : 1};
        if (!inRange(date.year, date.month) || date.day < 1 || date.day > L.monthLength(date.year, date.month)) return null;
        return date;
    }

    function start() {
        UserDays.load();
        buildControls();
        state.firstWeekday = storedWeekStart();
        state.today = localToday();
        renderWeekdays();
        var first = dateFromAddress();
        if (!first) {
            first = state.today;
            if (!inRange(first.year, first.month)) {
                first = {year: first.year < L.FIRST_YEAR ? L.FIRST_YEAR : L.LAST_YEAR, month: 1, day: 1};
            }
        }
        state.year = first.year;
        state.month = first.month;
        state.selected = {year: first.year, month: first.month, day: first.day};
        render();

        byId('prev').onclick = function () { showMonth(state.year, state.month - 1); };
        byId('next').onclick = function () { showMonth(state.year, state.month + 1); };
        byId('today-button').onclick = goToday;
        byId('year-select').onchange = function () { showMonth(+this.value, state.month); };
        byId('month-select').onchange = function () { showMonth(state.year, +this.value); };
        byId('days').onclick = function (e) {
            e = e || window.event;
            var i = cellIndexOf(e.target || e.srcElement);
            if (i >= 0) select(shownDays[i]);
        };
        byId('week-start').onclick = function () {
            state.firstWeekday = 1 - state.firstWeekday;
            storeWeekStart(state.firstWeekday);
            renderWeekdays();
            render();
        };
        document.onkeydown = onKey;
        // The program's list may have changed while the page was away.
        window.onfocus = function () { if (UserDays.load()) render(); };
        window.setInterval(watchDate, 30000);
        // The program hands over the years it has taken since the table was
        // made (LunarCalendar.useStoredHolidays); shown at once.
        window.ravloUseHolidays = function (code) {
            var taken = L.useStoredHolidays(code);
            if (taken) render();
            return taken;
        };
    }

    start();
})();
