#!/usr/bin/env python3
"""Draws the application icon twice from one list of shapes: as SVG, and as a 48 x 48 PNG.

The icon is a small framed picture, a landscape of sixteen coloured pixels, whose lower right
half has turned into "@" characters in the same colours. Every shape lies on the 48-unit grid,
so the PNG is the SVG drawn at its own size. Run from the repository's root."""
import struct
import zlib

SIZE = 48
NAME = "app/desktop/org.brisolt.Brisolt"

FRAME = "#2e3440"
# The landscape, row by row: sky with the sun at the top right, hills, then the ground.
PICTURE = [
    ["#4a90d9", "#5da0e0", "#73b1e8", "#f5c542"],
    ["#5da0e0", "#73b1e8", "#8cc2ee", "#a8d2f2"],
    ["#5cb85c", "#4caa4c", "#6cc16c", "#3e9a3e"],
    ["#43a047", "#4caf50", "#3d9a41", "#358f39"],
]
CELL, ORIGIN = 9, 6
GLYPH = [  # "@" on a 7 x 7 grid, drawn one unit in from its cell's corner
    ".#####.",
    "#.....#",
    "#.###.#",
    "#.#.#.#",
    "#.####.",
    "#......",
    ".######",
]


def glyph_runs():
    """The glyph's rows as runs of set units: (x, y, width)."""
    runs = []
    for y, row in enumerate(GLYPH):
        x = 0
        while x < len(row):
            if row[x] == "#":
                start = x
                while x < len(row) and row[x] == "#":
                    x += 1
                runs.append((start, y, x - start))
            else:
                x += 1
    return runs


def shapes():
    """Rounded rectangles (x, y, width, height, corner radius, colour), back to front."""
    items = [(3, 3, 42, 42, 5, FRAME)]
    for row, colours in enumerate(PICTURE):
        for column, colour in enumerate(colours):
            x, y = ORIGIN + CELL * column, ORIGIN + CELL * row
            if row + column < 3:
                items.append((x, y, CELL, CELL, 0, colour))
            else:
                items += [(x + 1 + gx, y + 1 + gy, width, 1, 0, colour) for gx, gy, width in glyph_runs()]
    return items


def svg():
    runs = "".join(f"M{x} {y}h{w}v1h-{w}z" for x, y, w in glyph_runs())
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">',
        "  <title>Brisolt</title>",
        f'  <defs><path id="at" d="{runs}"/></defs>',
        f'  <rect x="3" y="3" width="42" height="42" rx="5" fill="{FRAME}"/>',
    ]
    for row, colours in enumerate(PICTURE):
        for column, colour in enumerate(colours):
            x, y = ORIGIN + CELL * column, ORIGIN + CELL * row
            if row + column < 3:
                lines.append(f'  <rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" fill="{colour}"/>')
            else:
                lines.append(f'  <use xlink:href="#at" x="{x + 1}" y="{y + 1}" fill="{colour}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def inside(px, py, shape):
    x, y, w, h, r, _ = shape
    if not (x <= px < x + w and y <= py < y + h):
        return False
    # Distance from the nearest corner's centre, for points in a corner's square.
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def raster(samples=4):
    """RGBA rows; each pixel averages samples x samples points, so the frame's corners are soft."""
    items = [(s, tuple(int(s[5][i:i + 2], 16) for i in (1, 3, 5))) for s in shapes()]
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            total, covered = [0, 0, 0], 0
            for sy in range(samples):
                for sx in range(samples):
                    point = (px + (sx + 0.5) / samples, py + (sy + 0.5) / samples)
                    colour = next((c for s, c in reversed(items) if inside(*point, s)), None)
                    if colour:
                        covered += 1
                        total = [t + c for t, c in zip(total, colour)]
            n = samples * samples
            row.append((0, 0, 0, 0) if not covered else
                       (*(round(t / covered) for t in total), round(255 * covered / n)))
        rows.append(row)
    return rows


def png(rows):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


with open(f"{NAME}.svg", "w") as out:
    out.write(svg())
with open(f"{NAME}.png", "wb") as out:
    out.write(png(raster()))
