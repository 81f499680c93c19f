"""Reads and checks the calendar's data files, res/data/solar-terms.tsv and
res/data/holidays.tsv, for the generators of the core's tables and of the
calendar page. A file that is not exactly as described stops the build with
the line at fault."""
import datetime
import re

FIRST_TERM_YEAR = 1901
LAST_TERM_YEAR = 2050
TERMS_PER_YEAR = 24
MARKS = ("休", "班")  # a day off; a weekend day made a working day


class DataError(SystemExit):
    pass


def _rows(path):
    """(line number, fields) of each line that is neither empty nor a comment."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.startswith("\ufeff"):
        raise DataError(f"{path}: starts with a byte-order mark")
    for number, line in enumerate(text.split("\n"), 1):
        if line and not line.startswith("#"):
            yield number, line.split("\t")


def _date(path, number, text):
    if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", text):
        raise DataError(f"{path}:{number}: not a date: {text!r}")
    try:
        return datetime.date(int(text[:4]), int(text[5:7]), int(text[8:]))
    except ValueError:
        raise DataError(f"{path}:{number}: no such day: {text}")


def solar_terms(path):
    """The term names in year order (小寒 first) and, per year from 1901 to
    2050, its 24 moments as datetime (China time, to the minute)."""
    names, years = [], {}
    for number, fields in _rows(path):
        if len(fields) != 2 or not re.fullmatch(r"\d{4}-\d{2}-\d{2} \d{2}:\d{2}", fields[0]):
            raise DataError(f"{path}:{number}: expected 'YYYY-MM-DD HH:MM<TAB>name'")
        day = _date(path, number, fields[0][:10])
        hour, minute = int(fields[0][11:13]), int(fields[0][14:16])
        if hour > 23 or minute > 59:
            raise DataError(f"{path}:{number}: no such time: {fields[0]}")
        moment = datetime.datetime(day.year, day.month, day.day, hour, minute)
        terms = years.setdefault(day.year, [])
        i = len(terms)
        if i >= TERMS_PER_YEAR:
            raise DataError(f"{path}:{number}: more than {TERMS_PER_YEAR} terms in {day.year}")
        if len(names) < TERMS_PER_YEAR:
            if not fields[1] or fields[1] in names:
                raise DataError(f"{path}:{number}: term name {fields[1]!r} empty or repeated")
            names.append(fields[1])
        elif fields[1] != names[i]:
            raise DataError(f"{path}:{number}: term {i + 1} of {day.year} is {fields[1]}, not {names[i]}")
        # Two terms a month, in order: the page keeps only their days of the month.
        if day.month != i // 2 + 1 or (terms and moment <= terms[-1]):
            raise DataError(f"{path}:{number}: {fields[1]} out of its place")
        terms.append(moment)
    expected = list(range(FIRST_TERM_YEAR, LAST_TERM_YEAR + 1))
    if sorted(years) != expected or any(len(t) != TERMS_PER_YEAR for t in years.values()):
        raise DataError(f"{path}: must hold all {TERMS_PER_YEAR} terms of {FIRST_TERM_YEAR}-{LAST_TERM_YEAR}")
    return names, [years[y] for y in expected]


def holidays(path):
    """(first year, last year, names, days): days are (date, mark, name index)
    in date order, names the holidays in the order they first appear."""
    names, days = [], []
    for number, fields in _rows(path):
        if len(fields) != 3 or fields[1] not in MARKS or not fields[2].strip() or fields[2] != fields[2].strip():
            raise DataError(f"{path}:{number}: expected 'YYYY-MM-DD<TAB>休 or 班<TAB>holiday'")
        day = _date(path, number, fields[0])
        if days and day <= days[-1][0]:
            raise DataError(f"{path}:{number}: {fields[0]} is not after the line before it")
        if fields[1] == "班" and day.weekday() < 5:
            raise DataError(f"{path}:{number}: {fields[0]} is a working day anyway")
        if fields[2] not in names:
            names.append(fields[2])
        days.append((day, fields[1], names.index(fields[2])))
    if not days:
        raise DataError(f"{path}: no days")
    first, last = days[0][0].year, days[-1][0].year
    missing = sorted(set(range(first, last + 1)) - {d.year for d, _, _ in days})
    if missing:
        raise DataError(f"{path}: no days for {missing}: the years between {first} and {last} must all be there")
    return first, last, names, days
