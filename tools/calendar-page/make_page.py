#!/usr/bin/env python3
"""Writes LunarCalendar.html, the calendar page the program installs: the
template res/calendar/LunarCalendar.template.html with its style and scripts
put in place (/*@include NAME@*/ takes res/calendar/NAME), the lunar tables
of core/lunar_tables.h, and the solar terms, holiday arrangements and almanac
tables of res/data written into the calendar scripts, so that the page and
the program work from the same tables.

usage: make_page.py TEMPLATE.html LUNAR_TABLES.h SOLAR_TERMS.tsv HOLIDAYS.tsv ALMANAC_NAMES.tsv
                    ALMANAC_YI_JI.tsv OUTPUT.html
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "calendar-data"))
import almanac_data  # noqa: E402
import calendar_data  # noqa: E402

YEARS = 150  # lunar years 1901..2050


def table(header, name, count, limit):
    """The hexadecimal values of array `name` in the header, checked."""
    m = re.search(r"\b%s\s*\[[^\]]*\]\s*=\s*\{(.*?)\};" % re.escape(name), header, re.S)
    if not m:
        raise SystemExit(f"make_page: {name} not found")
    body = re.sub(r"//[^\n]*", "", m.group(1))
    words = [w.strip() for w in body.split(",") if w.strip()]
    values = []
    for w in words:
        if not re.fullmatch(r"0x[0-9A-Fa-f]+", w):
            raise SystemExit(f"make_page: {name}: unexpected entry {w!r}")
        value = int(w, 16)
        if value > limit:
            raise SystemExit(f"make_page: {name}: {w} out of range")
        values.append(value)
    if len(values) != count:
        raise SystemExit(f"make_page: {name} has {len(values)} entries, expected {count}")
    return values


def js_lines(items, per_line):
    """Array or object entries, `per_line` to a line, indented for the script."""
    lines = [", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]
    return "\n        " + ",\n        ".join(lines) + "\n    "


def js_list(values, digits, per_line):
    return js_lines(["0x%0*X" % (digits, v) for v in values], per_line)


def js_strings(texts, per_line):
    return js_lines(["'%s'" % t for t in texts], per_line)


def term_days(years):
    """Per year a string of its terms' days of the month, two digits each."""
    return js_strings(["".join("%02d" % m.day for m in year) for year in years], 2)


def holiday_days(days, names):
    """yyyymmdd: the mark followed by the holiday's name."""
    return js_lines(["%s: '%s%s'" % (d.strftime("%Y%m%d"), mark, names[name]) for d, mark, name in days], 5)


def almanac_markers(almanac):
    """The almanac's tables for almanac.js, by marker."""
    hex_list = lambda items: "".join("%02x" % i for i in items)  # noqa: E731
    return {
        "ALMANAC_ACTIVITIES": js_strings(almanac.activities, 12),
        "ALMANAC_YI_JI": js_strings(["%s,%s" % (hex_list(good), hex_list(bad)) for good, bad in almanac.yi_ji], 6),
        "ALMANAC_GODS": js_strings([name for name, _ in almanac.gods], 12),
        "ALMANAC_YELLOW_PATH": ", ".join("1" if yellow else "0" for _, yellow in almanac.gods),
        "ALMANAC_OFFICERS": js_strings(almanac.officers, 12),
        "ALMANAC_PENG_ZU_STEMS": js_strings(almanac.peng_zu_stems, 5),
        "ALMANAC_PENG_ZU_BRANCHES": js_strings(almanac.peng_zu_branches, 6),
        "ALMANAC_PENTADS": js_strings(almanac.pentads, 9),
    }


def main(template_path, tables_path, terms_path, holidays_path, almanac_names_path, yi_ji_path, output_path):
    with open(tables_path, encoding="utf-8") as f:
        header = f.read()
    if not re.search(r"kLunarTableYears\s*=\s*%d\s*;" % YEARS, header):
        raise SystemExit("make_page: the tables no longer cover 150 years")
    bits = table(header, "kLunarMonthBits", YEARS, 0xFFFF)
    leaps = table(header, "kLunarLeapMonths", YEARS // 2, 0xFF)
    if any(b >> 4 > 12 or b & 15 > 12 for b in leaps):
        raise SystemExit("make_page: kLunarLeapMonths: a month beyond 12")

    term_names, term_years = calendar_data.solar_terms(terms_path)
    first, last, holiday_names, days = calendar_data.holidays(holidays_path)
    # The almanac's names are CJK only (almanac_data checks): nothing to quote.
    almanac = almanac_data.almanac(almanac_names_path, yi_ji_path, term_names)
    for name in term_names + holiday_names:
        if "'" in name or "\\" in name:
            raise SystemExit(f"make_page: a name the script cannot quote: {name!r}")

    folder = os.path.dirname(os.path.abspath(template_path))

    def include(match):
        with open(os.path.join(folder, match.group(1)), encoding="utf-8") as f:
            return f.read().rstrip("\n")

    with open(template_path, encoding="utf-8") as f:
        page = f.read()
    page = re.sub(r"/\*@include ([\w.-]+)@\*/", include, page)
    page = page.replace("/*@LUNAR_MONTH_BITS@*/", js_list(bits, 4, 10))
    page = page.replace("/*@LUNAR_LEAP_MONTHS@*/", js_list(leaps, 2, 5))
    page = page.replace("/*@SOLAR_TERM_NAMES@*/", js_strings(term_names, 12))
    page = page.replace("/*@SOLAR_TERM_DAYS@*/", term_days(term_years))
    page = page.replace("/*@HOLIDAY_YEARS@*/", "%d, %d" % (first, last))
    page = page.replace("/*@HOLIDAYS@*/", holiday_days(days, holiday_names))
    for marker, text in almanac_markers(almanac).items():
        page = page.replace("/*@%s@*/" % marker, text)
    left = re.findall(r"/\*@[^@]*@\*/", page)
    if left:
        raise SystemExit(f"make_page: markers left: {left}")
    with open(output_path, "wb") as f:
        f.write(page.encode("utf-8"))


if __name__ == "__main__":
    if len(sys.argv) != 8:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
