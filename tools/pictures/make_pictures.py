#!/usr/bin/env python3
"""Draws the tray program's pictures and the weather icons.

    make_pictures.py OUT_DIR ICON_SET_DIR

OUT_DIR/images/    panel.png (338 x 350, the popup panel's card), gear.png
                   (15 x 15, the settings button and menu icon), their dark
                   looks panel-dark.png and gear-dark.png, logo.png
                   (48 x 48, the about box), each also as NAME-150.png and
                   NAME-200.png, drawn for 150 % and 200 % scaling; ravlo.ico
                   (16, 20, 24, 32, 40, 48, 64, 256 px)
OUT_DIR/resources/ per image number N of the weather service: N.png (50 x 50),
                   N-150.png (75 x 75), N-200.png (100 x 100), and N-light.png
                   (50 x 50, darker, for light taskbars); the icon set's licence

ICON_SET_DIR is the installed npm package @meteocons/svg-static (MIT). Every
picture is an SVG written or adapted here and rendered by rsvg-convert
(librsvg), so the output depends only on this script and the pinned package.
"""
import math
import os
import re
import struct
import subprocess
import sys
import zlib

RSVG = os.environ.get("RSVG_CONVERT", "rsvg-convert")

# Image number of the weather service -> icon of the set. Numbers beyond the
# classic 0-31, 53 and 99 are the service's newer ones (dense fogs, haze
# grades, plain rain and snow), so they never show an empty square.
WEATHER_ICONS = {
    0: "clear-day",                # 晴
    1: "partly-cloudy-day",        # 多云
    2: "overcast",                 # 阴
    3: "partly-cloudy-day-rain",   # 阵雨
    4: "thunderstorms-rain",       # 雷阵雨
    5: "thunderstorms-hail",       # 雷阵雨伴有冰雹
    6: "sleet",                    # 雨夹雪
    7: "drizzle",                  # 小雨
    8: "rain",                     # 中雨
    9: "overcast-rain",            # 大雨
    10: "extreme-rain",            # 暴雨
    11: "extreme-rain",            # 大暴雨
    12: "extreme-rain",            # 特大暴雨
    13: "partly-cloudy-day-snow",  # 阵雪
    14: "snow",                    # 小雪
    15: "overcast-snow",           # 中雪
    16: "extreme-snow",            # 大雪
    17: "wind-snow",               # 暴雪
    18: "fog",                     # 雾
    19: "hail",                    # 冻雨
    20: "wind-dust",               # 沙尘暴
    21: "rain",                    # 小到中雨
    22: "overcast-rain",            # 中到大雨
    23: "extreme-rain",            # 大到暴雨
    24: "extreme-rain",            # 暴雨到大暴雨
    25: "extreme-rain",            # 大暴雨到特大暴雨
    26: "overcast-snow",           # 小到中雪
    27: "extreme-snow",            # 中到大雪
    28: "wind-snow",               # 大到暴雪
    29: "dust",                    # 浮尘
    30: "wind-dust",               # 扬沙
    31: "wind-dust",               # 强沙尘暴
    32: "fog",                     # 浓雾
    49: "fog",                     # 强浓雾
    53: "haze",                    # 霾
    54: "haze",                    # 中度霾
    55: "haze",                    # 重度霾
    56: "haze",                    # 严重霾
    57: "fog",                     # 大雾
    58: "fog",                     # 特强浓雾
    99: "not-available",           # 未知
    301: "rain",                   # 雨
    302: "snow",                   # 雪
}

# The set draws its clouds and fog lines in near-white, made for dark
# backgrounds; the panel is a white card. A few shades darker reads on both
# the card and the taskbar.
RECOLOUR = [
    ('stop-color="#F3F7FE"', 'stop-color="#E2EAF5"'),
    ('stop-color="#E6EFFC"', 'stop-color="#BCCBDF"'),
    ('stroke="#E6EFFC"', 'stroke="#9DB1CC"'),
    ('stroke="#E2E8F0"', 'stroke="#8A9BB3"'),
    ('stroke="#0A5AD4"', 'stroke="#2277EE"'),  # rain, brighter on the taskbar
    ('fill="#202939"', 'fill="#8292A8"'),      # "N/A", readable on the taskbar too
]
# On a light taskbar (near-white, #EEEEEE to #F3F3F3) those clouds, the snow
# and the fog and wind lines vanish: the light variant draws every shape a few
# shades darker than the dark variant, keeps the order of light and dark
# between them (front cloud lighter than the one behind, storm clouds darkest),
# and darkens the yellows a little. Applied to the set's own colours in one
# pass, by attribute and colour.
LIGHT_RECOLOUR = {
    ('stop-color', '#F3F7FE'): '#A3B3C9',  # front cloud, top
    ('stop-color', '#E6EFFC'): '#8798B1',  # front cloud, bottom
    ('stroke', '#E6EFFC'): '#5B6E8C',      # front cloud outline
    ('stop-color', '#B0BCCD'): '#6E7F98',  # cloud behind
    ('stop-color', '#94A3B8'): '#56677F',
    ('stroke', '#94A3B8'): '#45546B',
    ('fill', '#94A3B8'): '#45546B',
    ('stop-color', '#7C8CA2'): '#4F5F77',  # storm clouds
    ('stop-color', '#64748B'): '#3B4A60',
    ('stroke', '#64748B'): '#2E3B4F',
    ('fill', '#64748B'): '#2E3B4F',
    ('stroke', '#E2E8F0'): '#56687F',      # fog and wind lines
    ('stroke', '#86C3DB'): '#1F76A6',      # snow flakes and hail
    ('fill', '#86C3DB'): '#1F76A6',
    ('stop-color', '#86C3DB'): '#1F76A6',
    ('stroke', '#0A5AD4'): '#0A4FB8',      # rain
    ('stroke', '#F8AF18'): '#E0930A',      # sun
    ('fill', '#F8AF18'): '#E0930A',
    ('fill', '#FCD966'): '#D4A514',        # dust
    ('fill', '#202939'): '#3A465A',        # "N/A"
}
# Lines (rain, wind, fog) a third heavier than the set's, so that they still
# read when the clock draws the icon 24 pixels wide.
STROKE_SCALE = 1.35
# Every icon of the set lies within 16..112 of its 128-unit square: cropping
# to that makes the weather a third larger at 50 and 25 pixels.
ICON_VIEWBOX = ('viewBox="0 0 128 128"', 'viewBox="14 14 100 100"')
ICON_SIZE = 50


def render(svg, width, height):
    """PNG bytes of `svg` rendered at width x height."""
    return subprocess.run([RSVG, "-w", str(width), "-h", str(height)], input=svg.encode("utf-8"),
                          stdout=subprocess.PIPE, check=True).stdout


def decode_png_rgba(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA PNG, as rsvg writes them."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour == 6 and interlace == 0, "expected 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def ico(entries):
    """An .ico file from (size, png bytes) pairs: the small sizes as 32-bit
    DIBs with a mask, which every version of Windows reads, 256 as PNG."""
    images = []
    for size, png in entries:
        if size >= 256:
            images.append((size, png))
            continue
        w, h, rows = decode_png_rgba(png)
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        pixels = bytearray()
        for row in reversed(rows):  # bottom-up, BGRA
            for x in range(w):
                r, g, b, a = row[x * 4:x * 4 + 4]
                pixels += bytes((b, g, r, a))
        mask_stride = ((w + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(rows):
            bits = bytearray(mask_stride)
            for x in range(w):
                if row[x * 4 + 3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        images.append((size, header + bytes(pixels) + bytes(mask)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, body in images:
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    return out + b"".join(body for _, body in images)


# --- the panel's card ---------------------------------------------------------

def snap(value, scale):
    """`value` pixels at 100 % as whole pixels at `scale`, rounded as MulDiv rounds."""
    return int(math.floor(value * scale + 0.5))


# The card's colours, light and dark; the program's palettes
# (tray/panel/panel_palette.cpp) name the same ones for the texts drawn on it.
CARD_COLOURS = {
    False: {"surface": "#FFFFFF", "border": "#B9C5D4", "band_top": "#1F5597", "band_bottom": "#143A6B",
            "band_line": "#0E2C55"},
    True: {"surface": "#2B2B2B", "border": "#4A4A4A", "band_top": "#1B3D6E", "band_bottom": "#112A4E",
           "band_line": "#0B1F3D"},
}


def panel_svg(scale=1.0, dark=False):
    """The card at `scale`: the rounded frame and the band of today's date and
    time. The program draws everything below the band (the dividers, the
    days' cards, the lines) where its layout puts them, and stretches the
    card's plain middle to the panel's height. Edges are snapped to whole
    pixels and lines stay one pixel wide up to 200 %, so the card is as sharp
    at every scale as at 100 %."""
    def px(v):
        return snap(v, scale)

    c = CARD_COLOURS[dark]
    line = max(1, int(math.floor(scale)))
    width, height = px(338), px(350)
    half = line / 2
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
<defs>
  <linearGradient id="band" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{c['band_top']}"/><stop offset="1" stop-color="{c['band_bottom']}"/>
  </linearGradient>
  <clipPath id="card"><rect x="0" y="0" width="{width}" height="{height}" rx="{8 * scale:g}"/></clipPath>
</defs>
<rect x="{half:g}" y="{half:g}" width="{width - line:g}" height="{height - line:g}" rx="{8 * scale - half:g}"
      fill="{c['surface']}" stroke="{c['border']}" stroke-width="{line}"/>
<g clip-path="url(#card)">
  <rect x="0" y="{px(32)}" width="{width}" height="{px(98) - px(32)}" fill="url(#band)"/>
  <rect x="0" y="{px(32)}" width="{width}" height="{line}" fill="{c['band_line']}"/>
</g>
<rect x="{px(219)}" y="{px(46)}" width="{line}" height="{px(84) - px(46)}" fill="#FFFFFF" fill-opacity="0.28"/>
</svg>"""


# --- the gear -------------------------------------------------------------------

def gear_path(cx, cy, outer, inner, hole, teeth):
    points = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step - math.pi / 2
        for da, r in ((-0.30, inner), (-0.17, outer), (0.17, outer), (0.30, inner)):
            points.append((cx + r * math.cos(a + da * step * 1.6), cy + r * math.sin(a + da * step * 1.6)))
    ring = "M" + " L".join(f"{x:.3f},{y:.3f}" for x, y in points) + " Z"
    circle = (f"M{cx + hole:.3f},{cy:.3f} A{hole},{hole} 0 1,0 {cx - hole:.3f},{cy:.3f} "
              f"A{hole},{hole} 0 1,0 {cx + hole:.3f},{cy:.3f} Z")
    return ring + " " + circle


def gear_svg(dark=False):
    """Slate grey on the light card and in menus; a light grey on the dark card."""
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="15" height="15" viewBox="0 0 15 15">
<path d="{gear_path(7.5, 7.5, 7.3, 5.3, 2.2, 8)}" fill="{'#C3CAD4' if dark else '#5A6576'}" fill-rule="evenodd"/>
</svg>"""


# --- the program's icon and logo ------------------------------------------------

def logo_svg(simple=False):
    """A calendar leaf with a crescent moon on a blue tile; `simple` leaves out
    the rings and thins nothing, for 16 pixels."""
    rings = "" if simple else """
  <rect x="20" y="10" width="5" height="11" rx="2.5" fill="#E9EEF5" stroke="#143A6B" stroke-width="1.2"/>
  <rect x="39" y="10" width="5" height="11" rx="2.5" fill="#E9EEF5" stroke="#143A6B" stroke-width="1.2"/>"""
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<defs>
  <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#2D6CC0"/><stop offset="1" stop-color="#163F75"/>
  </linearGradient>
  <clipPath id="leaf"><rect x="11" y="15" width="42" height="39" rx="5"/></clipPath>
  <mask id="crescent">
    <rect x="0" y="0" width="64" height="64" fill="black"/>
    <circle cx="32" cy="40" r="{11 if simple else 10}" fill="white"/>
    <circle cx="{38 if simple else 37}" cy="{35 if simple else 36}" r="{9 if simple else 8.5}" fill="black"/>
  </mask>
</defs>
<rect x="1" y="1" width="62" height="62" rx="13" fill="url(#tile)"/>
<rect x="11" y="15" width="42" height="39" rx="5" fill="#FFFFFF"/>
<rect x="11" y="15" width="42" height="9" fill="#E5484D" clip-path="url(#leaf)"/>{rings}
<rect x="0" y="0" width="64" height="64" fill="#F5A524" mask="url(#crescent)"/>
</svg>"""


# --- weather icons --------------------------------------------------------------

def weather_svg(icon_set_dir, name, light=False):
    """The icon for a dark taskbar and the white panel, or with `light` for a
    light taskbar."""
    with open(os.path.join(icon_set_dir, "fill", name + ".svg"), encoding="utf-8") as f:
        svg = f.read()
    assert ICON_VIEWBOX[0] in svg, name + ": unexpected viewBox"
    svg = svg.replace(*ICON_VIEWBOX)
    if light:
        svg = re.sub(r'\b(stop-color|stroke|fill)="(#[0-9A-Fa-f]{6})"',
                     lambda m: f'{m.group(1)}="{LIGHT_RECOLOUR.get((m.group(1), m.group(2).upper()), m.group(2))}"',
                     svg)
    else:
        for old, new in RECOLOUR:
            svg = svg.replace(old, new)
    return re.sub(r'stroke-width="([0-9.]+)"',
                  lambda m: f'stroke-width="{float(m.group(1)) * STROKE_SCALE:g}"', svg)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# The scales the program has pictures for, and the file name suffix of each;
# between them it takes the next larger one and lets GDI+ shrink it.
SCALES = ((1.0, ""), (1.5, "-150"), (2.0, "-200"))


def main(out_dir, icon_set_dir):
    images = os.path.join(out_dir, "images")
    for scale, suffix in SCALES:
        for dark, look in ((False, ""), (True, "-dark")):
            write(os.path.join(images, f"panel{look}{suffix}.png"),
                  render(panel_svg(scale, dark), snap(338, scale), snap(350, scale)))
            write(os.path.join(images, f"gear{look}{suffix}.png"),
                  render(gear_svg(dark), snap(15, scale), snap(15, scale)))
        write(os.path.join(images, f"logo{suffix}.png"), render(logo_svg(), snap(48, scale), snap(48, scale)))
    # Small icons at 100, 125, 150 and 200 %, large ones at 100, 125 (40) and 200 %.
    write(os.path.join(images, "ravlo.ico"),
          ico([(s, render(logo_svg(simple=True), s, s)) for s in (16, 20)] +
              [(s, render(logo_svg(), s, s)) for s in (24, 32, 40, 48, 64, 256)]))

    resources = os.path.join(out_dir, "resources")
    for number, name in sorted(WEATHER_ICONS.items()):
        for scale, suffix in SCALES:
            size = snap(ICON_SIZE, scale)
            write(os.path.join(resources, f"{number}{suffix}.png"),
                  render(weather_svg(icon_set_dir, name), size, size))
        write(os.path.join(resources, f"{number}-light.png"),
              render(weather_svg(icon_set_dir, name, light=True), ICON_SIZE, ICON_SIZE))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "LICENSE-weather-icons.txt"), "rb") as f:
        write(os.path.join(resources, "LICENSE-weather-icons.txt"), f.read())


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
