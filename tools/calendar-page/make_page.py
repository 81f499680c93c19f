#!/usr/bin/env python3
"""Writes LunarCalendar.html, the calendar page the program installs: the
template res/calendar/LunarCalendar.template.html with its style and scripts
put in place (/*@include NAME@*/ takes res/calendar/NAME) and the lunar tables
of core/lunar_tables.h written into the calendar script, so that the page and
the program convert dates from the same tables.

usage: make_page.py TEMPLATE.html LUNAR_TABLES.h OUTPUT.html
"""
import os
import re
import sys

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


def js_list(values, digits, per_line):
    items = ["0x%0*X" % (digits, v) for v in values]
    lines = [", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]
    return "\n        " + ",\n        ".join(lines) + "\n    "


def main(template_path, tables_path, output_path):
    with open(tables_path, encoding="utf-8") as f:
        header = f.read()
    if not re.search(r"kLunarTableYears\s*=\s*%d\s*;" % YEARS, header):
        raise SystemExit("make_page: the tables no longer cover 150 years")
    bits = table(header, "kLunarMonthBits", YEARS, 0xFFFF)
    leaps = table(header, "kLunarLeapMonths", YEARS // 2, 0xFF)
    if any(b >> 4 > 12 or b & 15 > 12 for b in leaps):
        raise SystemExit("make_page: kLunarLeapMonths: a month beyond 12")

    folder = os.path.dirname(os.path.abspath(template_path))

    def include(match):
        with open(os.path.join(folder, match.group(1)), encoding="utf-8") as f:
            return f.read().rstrip("\n")

    with open(template_path, encoding="utf-8") as f:
        page = f.read()
    page = re.sub(r"/\*@include ([\w.-]+)@\*/", include, page)
    page = page.replace("/*@LUNAR_MONTH_BITS@*/", js_list(bits, 4, 10))
    page = page.replace("/*@LUNAR_LEAP_MONTHS@*/", js_list(leaps, 2, 5))
    left = re.findall(r"/\*@[^@]*@\*/", page)
    if left:
        raise SystemExit(f"make_page: markers left: {left}")
    with open(output_path, "wb") as f:
        f.write(page.encode("utf-8"))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
