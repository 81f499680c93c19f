#!/usr/bin/env python3
"""Writes the city tree of the settings dialog's location pickers: XML in
UTF-16 little-endian with a byte-order mark,
  <CityList><Province Name=".."><City Name=".."><Region Name=".."/>...

Every choice a user can make in the pickers (a city alone, or a city and one
of its regions) must find a weather station of its own province through the
program's lookup: the region without its last character, the region, the
city, the city without its last character, each looked up by name in
CityList.ini, where the first line of a name wins. A choice that would reach
another province's station instead, or none at all, is renamed after a station
of its own province that the lookup reaches; one that would reach another
province and has no such station is left out. The counts are printed.

usage: make_citytree.py REGION_TREE.tsv CITY_CODES.tsv OUTPUT.xml
  REGION_TREE.tsv  res/data/region-tree.tsv (province, city, region)
  CITY_CODES.tsv   res/data/weather-city-codes-classic.tsv, the table CityList.ini is made from
"""
import sys
from collections import OrderedDict
from xml.sax.saxutils import quoteattr

# Provinces are shown by their short names, as Chinese pickers do.
SUFFIXES = ("维吾尔自治区", "壮族自治区", "回族自治区", "特别行政区", "自治区", "省", "市")


def short_province(name):
    for suffix in SUFFIXES:
        if name.endswith(suffix) and len(name) > len(suffix):
            return name[: -len(suffix)]
    return name


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < len(header):
                fields += [""] * (len(header) - len(fields))
            yield dict(zip(header, fields))


class CityCodes:
    """The lookup of the program over the same table CityList.ini holds."""

    def __init__(self, rows):
        self.first = {}
        self.by_province = {}
        for row in sorted(rows, key=lambda r: r["code"]):
            self.first.setdefault(row["name"], row)
            self.by_province.setdefault(row["province"], []).append(row)

    def lookup(self, city, region):
        keys = [region[:-1], region, city, city[:-1]] if city else []
        for key in keys:
            if key and key in self.first:
                return self.first[key]
        return None

    def own_station(self, province, name):
        """The station of `province` named by the longest beginning of `name`
        (at least two characters) that the lookup reaches: 延边朝鲜族自治州
        gives 延边, 木垒哈萨克自治县 gives 木垒."""
        for k in range(len(name), 1, -1):
            row = self.first.get(name[:k])
            if row is not None and row["province"] == province:
                return row
        return None


def main(tree_path, codes_path, output_path):
    codes = CityCodes(list(read_tsv(codes_path)))
    tree = OrderedDict()
    counts = {"cities kept": 0, "cities renamed": 0, "cities dropped": 0, "cities without a station": 0,
              "regions kept": 0, "regions renamed": 0, "regions dropped": 0}

    def resolves_home(province, city, region):
        row = codes.lookup(city, region)
        return row is not None and row["province"] == province

    cities = OrderedDict()
    for row in read_tsv(tree_path):
        cities.setdefault((row["province"], row["city"]), []).append(row["region"])

    for (province, city), regions in cities.items():
        # The city alone is a choice too (its region left at the first entry).
        shown_city = city
        home = codes.lookup(city, "")
        if home is None or home["province"] != province:
            station = codes.own_station(province, city)
            if station is not None and resolves_home(province, station["name"], ""):
                shown_city = station["name"]
                counts["cities renamed"] += 1
            elif home is not None:
                # It would fetch another province's weather and has no station
                # of its own to be named after: it stays out, with its regions.
                counts["cities dropped"] += 1
                counts["regions dropped"] += sum(1 for r in regions if r)
                continue
            else:
                counts["cities without a station"] += 1
        counts["cities kept"] += 1
        kept = []
        for region in regions:
            if not region:
                continue
            if resolves_home(province, shown_city, region):
                kept.append(region)
                counts["regions kept"] += 1
                continue
            station = codes.own_station(province, region)
            if station is not None and resolves_home(province, shown_city, station["name"]):
                kept.append(station["name"])
                counts["regions renamed"] += 1
            else:
                counts["regions dropped"] += 1
        seen = OrderedDict((r, None) for r in kept)  # a renamed region may repeat a kept one
        tree.setdefault(province, OrderedDict())[shown_city] = list(seen)

    lines = ['<?xml version="1.0" encoding="UTF-16" standalone="yes"?>', "<CityList>"]
    for province, province_cities in tree.items():
        lines.append(f"  <Province Name={quoteattr(short_province(province))}>")
        for city, regions in province_cities.items():
            if regions:
                lines.append(f"    <City Name={quoteattr(city)}>")
                lines.extend(f"      <Region Name={quoteattr(r)}/>" for r in regions)
                lines.append("    </City>")
            else:
                lines.append(f"    <City Name={quoteattr(city)}/>")
        lines.append("  </Province>")
    lines.append("</CityList>")
    with open(output_path, "wb") as f:
        f.write("\ufeff".encode("utf-16-le") + ("\r\n".join(lines) + "\r\n").encode("utf-16-le"))
    print("city tree: %d provinces; " % len(tree) + ", ".join(f"{k} {v}" for k, v in counts.items()))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
