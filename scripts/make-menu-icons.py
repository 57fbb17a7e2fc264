#!/usr/bin/env python3
"""Draws the colour view's four menu pictures as 16 x 16 PNG files with a one-bit mask:
every pixel is either fully opaque or fully transparent. Run from the repository's root."""
import struct
import zlib

GREY, DARK_GREY = (150, 150, 160), (90, 90, 100)
NAVY, WHITE, PALE_BLUE = (20, 30, 120), (255, 255, 255), (150, 180, 230)
OUTLINE, YELLOW, BROWN, RED = (60, 60, 60), (235, 200, 60), (150, 110, 30), (210, 30, 30)


def canvas():
    return [[None] * 16 for _ in range(16)]


def rect(c, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            c[y][x] = colour


def frame(c, x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        c[y0][x] = c[y1][x] = colour
    for y in range(y0, y1 + 1):
        c[y][x0] = c[y][x1] = colour


def circle(c, x0, y0, colour):
    """A ring 5 pixels across with its top-left corner at (x0, y0)."""
    for dx, dy in [(1, 0), (2, 0), (3, 0), (0, 1), (4, 1), (0, 2), (4, 2), (0, 3), (4, 3), (1, 4), (2, 4), (3, 4)]:
        c[y0 + dy][x0 + dx] = colour


def scissors():
    c = canvas()
    # Two blades crossing in the upper half, each running down to its handle.
    for y in range(0, 10):
        c[y][4 + (y * 5) // 9] = GREY
        c[y][11 - (y * 5) // 9] = GREY
    for y in range(0, 6):
        c[y][5 + (y * 5) // 9] = DARK_GREY
        c[y][10 - (y * 5) // 9] = DARK_GREY
    # Open ring handles below, left and right.
    circle(c, 1, 10, NAVY)
    circle(c, 10, 10, NAVY)
    c[10][5] = c[10][10] = NAVY
    return c


def page(c, x0, y0):
    rect(c, x0, y0, x0 + 7, y0 + 9, WHITE)
    frame(c, x0, y0, x0 + 7, y0 + 9, OUTLINE)
    for y in range(y0 + 2, y0 + 9, 2):
        rect(c, x0 + 2, y, x0 + 5, y, PALE_BLUE)


def copy_pages():
    c = canvas()
    page(c, 1, 1)
    page(c, 7, 5)
    return c


def clipboard():
    c = canvas()
    rect(c, 1, 2, 11, 14, YELLOW)
    frame(c, 1, 2, 11, 14, BROWN)
    rect(c, 4, 1, 8, 3, GREY)
    frame(c, 4, 1, 8, 3, OUTLINE)
    page(c, 7, 6)
    return c


def cross():
    c = canvas()
    for i in range(16):
        for w in (-1, 0, 1):
            if 0 <= i + w < 16:
                c[i][i + w] = RED
                c[i][15 - i - w] = RED
    return c


def png(c):
    raw = b"".join(b"\0" + b"".join(bytes((*p, 255)) if p else b"\0\0\0\0" for p in row) for row in c)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


for name, picture in [("cut", scissors()), ("copy", copy_pages()), ("paste", clipboard()), ("delete", cross())]:
    with open(f"ui/resources/icons/{name}.png", "wb") as out:
        out.write(png(picture))
