#!/usr/bin/env python3
"""Writes CityList.ini, the city-code file the weather lookup reads with the
Windows profile functions: GBK (code page 936), CRLF line ends, one section
[CityList] with name=code lines in code order, so that for a name that occurs
twice the first line (the lower code) wins.

usage: make_citylist.py SOURCE.tsv OUTPUT.ini
SOURCE is res/data/weather-city-codes-classic.tsv (code, name, province, adcode).
"""
import sys


def main(source, output):
    rows = []
    with open(source, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        code_at, name_at = header.index("code"), header.index("name")
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) <= max(code_at, name_at):
                continue
            code, name = fields[code_at], fields[name_at]
            if not (len(code) == 9 and code.isdigit() and code.startswith("101") and name):
                raise SystemExit(f"make_citylist: bad row {line!r}")
            if "=" in name or "[" in name or ";" in name:
                raise SystemExit(f"make_citylist: name would break the file: {name!r}")
            rows.append((code, name))
    rows.sort(key=lambda r: r[0])
    text = "[CityList]\r\n" + "".join(f"{name}={code}\r\n" for code, name in rows)
    with open(output, "wb") as f:
        f.write(text.encode("gbk"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
