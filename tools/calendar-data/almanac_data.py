"""Reads and checks the almanac's data files, res/data/almanac-names.tsv and
res/data/almanac-yi-ji.tsv, for the generators of the core's tables and of the
calendar page. A file that is not exactly as described stops the build with
the line at fault."""
import collections
import re

from calendar_data import DataError, _rows

STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
# The sixty stem-branches, 甲子 first.
STEM_BRANCHES = [STEMS[i % 10] + BRANCHES[i % 12] for i in range(60)]
PATHS = ("黄道", "黑道")
# Names are shown as text and written into the page's script: CJK and a few
# plain characters only.
NAME = re.compile(r"[\u3400-\u9fff]+")

Almanac = collections.namedtuple(
    "Almanac",
    "gods officers peng_zu_stems peng_zu_branches pentads activities yi_ji",
)
Almanac.__doc__ = """gods: the twelve day gods in their order, (name, 黄道 or not);
officers: the twelve day officers from 建; peng_zu_stems, peng_zu_branches: the
彭祖百忌 lines of 甲..癸 and 子..亥; pentads: the 72 pentads, three per term in
the order of the solar-term file; activities: every activity, in the order
first met; yi_ji: per month branch (子 first) and day stem-branch (甲子 first),
12 x 60 pairs (good, bad) of lists of indices into activities."""


def _name(path, number, text, what):
    if not NAME.fullmatch(text):
        raise DataError(f"{path}:{number}: not {what}: {text!r}")
    return text


def names(path, term_names):
    """The names file; term_names are the 24 solar terms in file order."""
    gods, officers, stems, branches, pentads = [], [], {}, {}, {}
    for number, fields in _rows(path):
        kind = fields[0]
        if kind == "值神" and len(fields) == 3 and fields[2] in PATHS:
            gods.append((_name(path, number, fields[1], "a god"), fields[2] == PATHS[0]))
        elif kind == "建除" and len(fields) == 2:
            officers.append(_name(path, number, fields[1], "a day officer"))
        elif kind == "彭祖" and len(fields) == 3 and fields[1] in STEMS + BRANCHES and len(fields[1]) == 1:
            line = _name(path, number, fields[2], "a 彭祖百忌 line")
            if not line.startswith(fields[1]):
                raise DataError(f"{path}:{number}: the line of {fields[1]} begins with another")
            table = stems if fields[1] in STEMS else branches
            if fields[1] in table:
                raise DataError(f"{path}:{number}: {fields[1]} again")
            table[fields[1]] = line
        elif kind == "物候" and len(fields) == 5:
            if fields[1] not in term_names or fields[1] in pentads:
                raise DataError(f"{path}:{number}: {fields[1]!r} is no solar term or comes again")
            pentads[fields[1]] = [_name(path, number, f, "a pentad") for f in fields[2:]]
        else:
            raise DataError(f"{path}:{number}: expected '值神 name 黄道|黑道', '建除 name', '彭祖 stem|branch line' "
                            f"or '物候 term pentad pentad pentad'")
    for what, items, count in (("值神", gods, 12), ("建除", officers, 12), ("彭祖", {**stems, **branches}, 22),
                               ("物候", pentads, len(term_names))):
        if len(items) != count:
            raise DataError(f"{path}: {count} {what} lines expected, found {len(items)}")
    if len({g for g, _ in gods}) != 12 or len(set(officers)) != 12:
        raise DataError(f"{path}: a god or officer named twice")
    return (gods, officers, [stems[s] for s in STEMS], [branches[b] for b in BRANCHES],
            [p for t in term_names for p in pentads[t]])


def yi_ji(path):
    """(activities, 720 pairs of index lists): see Almanac."""
    activities, table = [], {}
    for number, fields in _rows(path):
        if len(fields) != 4 or fields[0] not in BRANCHES or len(fields[0]) != 1 or fields[1] not in STEM_BRANCHES:
            raise DataError(f"{path}:{number}: expected 'month-branch<TAB>day-stem-branch<TAB>宜<TAB>忌'")
        key = BRANCHES.index(fields[0]) * 60 + STEM_BRANCHES.index(fields[1])
        if key in table:
            raise DataError(f"{path}:{number}: {fields[0]} {fields[1]} again")
        pair = []
        for text in fields[2:]:
            items = text.split(" ")
            for item in items:
                _name(path, number, item, "an activity")
                if item not in activities:
                    activities.append(item)
            if len(set(items)) != len(items):
                raise DataError(f"{path}:{number}: an activity twice in one list")
            pair.append([activities.index(item) for item in items])
        table[key] = tuple(pair)
    if len(table) != 720:
        raise DataError(f"{path}: every month branch with every day stem-branch expected, found {len(table)} rows")
    if len(activities) > 255:
        raise DataError(f"{path}: more than 255 activities")
    return activities, [table[k] for k in range(720)]


def almanac(names_path, yi_ji_path, term_names):
    return Almanac(*names(names_path, term_names), *yi_ji(yi_ji_path))
