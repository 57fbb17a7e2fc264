#!/usr/bin/env python3
"""Draw the two built-in sample pictures and write them as 24-bit BMP files.

Run from the repository root:  python3 scripts/make-samples.py

Both pictures are drawn procedurally, so the output is identical on every run.
"""

import math
import os
import struct

SS = 4  # supersampling per axis, so shape edges come out soft rather than jagged


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def render(width, height, shade):
    """Average SS x SS samples of shade(x, y) per pixel; rows are top-down."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shade(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    acc = [a + v for a, v in zip(acc, c)]
            row.append(tuple(min(255, max(0, round(a / SS ** 2))) for a in acc))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # positive height in the header means bottom-up
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + bytes(stride - len(line))
    file_header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                              len(pixels), 2835, 2835, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(file_header + info_header + pixels)


# --- Colour sample: a sunset over hills, for the colour render ---------------
# Every pixel becomes one glyph on a pale view, so the palette stays saturated
# and avoids near-white areas that would vanish into the background.

def colour_scene(x, y):
    # Sky: indigo overhead through magenta to orange at the horizon.
    if y < 18:
        c = mix((35, 25, 110), (190, 50, 140), y / 18)
    else:
        c = mix((190, 50, 140), (255, 150, 40), (y - 18) / 12)

    # Stars are single warm pixels: pure white would vanish on the pale view.
    for sx, sy in ((6, 3), (15, 6), (27, 2), (49, 4), (56, 9), (41, 7)):
        if (int(x), int(y)) == (sx, sy):
            c = (255, 230, 130)

    # Sun low on the horizon, hot core fading to orange at the rim.
    d = math.hypot(x - 40, y - 25)
    if d < 8.5:
        c = mix((255, 235, 70), (255, 160, 30), (d / 8.5) ** 2)

    # Far ridge in violet, then two green hills, each darkening downhill.
    if y > 27 + 2.5 * math.sin(x / 5.0) + 1.5 * math.sin(x / 2.3 + 1):
        c = mix((120, 50, 140), (80, 35, 110), (y - 24) / 8)
    if y > 33 - 5 * math.exp(-((x - 14) / 12) ** 2):
        c = mix((120, 200, 50), (50, 150, 45), (y - 28) / 10)
    if y > 41 - 3 * math.exp(-((x - 46) / 10) ** 2):
        c = mix((40, 140, 50), (15, 85, 35), (y - 38) / 12)

    # A sandy path winding down from the house door.
    path_x = 15 + (y - 35) * 0.9 + 2 * math.sin((y - 35) / 3)
    if y > 35 and abs(x - path_x) < 1.0 + (y - 35) * 0.12:
        c = (220, 170, 90)

    # House: ochre walls, red roof, lit window, brown door.
    if 9 <= x < 21 and 27 <= y < 35:
        c = (235, 160, 40)
        if 12 <= x < 15 and 29 <= y < 32:
            c = (255, 245, 110)
        if 16 <= x < 19 and 30 <= y < 35:
            c = (110, 55, 25)
    if 20 <= y < 27 and abs(x - 15) < (y - 19.0) * 1.05:
        c = mix((225, 35, 35), (160, 20, 30), (y - 20) / 7)
    if 17 <= x < 19 and 20 <= y < 23:
        c = (110, 45, 40)  # chimney

    # Tree on the right: trunk, then a round crown lit from the sun side.
    if 47 <= x < 49 and 34 <= y < 42:
        c = (100, 60, 30)
    d = math.hypot(x - 48, y - 31)
    if d < 5.5:
        c = mix((70, 190, 60), (20, 100, 40), (d + (x - 48) * 0.6 + 3) / 9)

    # A few one-pixel flowers in the foreground grass.
    for fx, fy, fc in ((5, 44, (255, 60, 80)), (9, 47, (255, 220, 40)),
                       (31, 45, (255, 60, 80)), (36, 48, (255, 220, 40)),
                       (54, 46, (255, 90, 200)), (26, 48, (255, 90, 200))):
        if (int(x), int(y)) == (fx, fy):
            c = fc
    return c


# --- Black-and-white sample: a small still life, for the tone ramp ----------
# A lit sphere, a cube and a pyramid on a table, light from the upper left,
# so the shading sweeps through every band of the five-step ramp.

LIGHT = (-0.55, -0.6, 0.58)


def grey(v):
    return (v, v, v)


def bw_scene(x, y):
    # Wall stays in the lightest band so the objects stand out as glyphs;
    # the table is one band darker.
    horizon = 7.6
    if y < horizon:
        c = grey(252 - 30 * y / horizon)
    else:
        c = grey(180 - 25 * (y - horizon) / 3.4)

    # Soft cast shadows on the table, thrown down and to the right.
    if math.hypot((x - 14) / 5.5, (y - 9.7) / 1.3) < 1:
        c = grey(115)
    if y > 8.4 and 28 <= x < 32.5 + (y - 8.4) * 0.8:
        c = grey(115)

    # Sphere with diffuse shading, capped below white so its lit rim still shows.
    dx, dy = (x - 9.5) / 4.8, (y - 5.0) / 4.8
    if dx * dx + dy * dy < 1:
        n = (dx, dy, math.sqrt(1 - dx * dx - dy * dy))
        lit = max(0.0, sum(a * b for a, b in zip(n, LIGHT)))
        c = grey(25 + 165 * lit)

    # Cube: bright top, mid-grey front, dark side; depth recedes 3 right, 2 up.
    if 20 <= x < 28 and 3 <= y < 10:
        c = grey(120)
    rise = (x - 28) * 2 / 3
    if 28 <= x < 31 and 3 - rise <= y < 10 - rise:
        c = grey(75)
    if 1 <= y < 3 and 20 <= x - (3 - y) * 1.5 < 28:
        c = grey(175)

    # Pyramid: sunlit left face, shadowed right face.
    apex, base_y, half = 42.0, 10.0, 6.0
    if 1 <= y < base_y:
        spread = half * (y - 1) / (base_y - 1)
        if apex - spread <= x < apex:
            c = grey(130)
        elif apex <= x < apex + spread:
            c = grey(40)
    return c


def lightness_band(rgb):
    """Ramp band 1 (darkest) .. 5 (lightest), using exact integer weights."""
    r, g, b = rgb
    weighted = 299 * r + 587 * g + 114 * b
    assert weighted % 1000 != 500, f"{rgb} sits exactly between two lightness values"
    lightness = (weighted + 500) // 1000
    for band, top in enumerate((60, 100, 140, 190), start=1):
        if lightness <= top:
            return band
    return 5


def main():
    colour = render(60, 50, colour_scene)
    bw = render(49, 11, bw_scene)

    bands = {lightness_band(p) for row in bw for p in row}
    assert bands == {1, 2, 3, 4, 5}, f"black-and-white sample only uses bands {sorted(bands)}"

    write_bmp("ui/resources/samples/colour-sample.bmp", colour)
    write_bmp("ui/resources/samples/bw-sample.bmp", bw)

    # Preview of the tone-ramp rendering, each pixel typed twice.
    for row in bw:
        print("".join("@Oo. "[lightness_band(p) - 1] * 2 for p in row))


if __name__ == "__main__":
    main()
