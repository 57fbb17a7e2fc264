#!/usr/bin/env python3
"""Write the metafile corpus: small WMF and EMF files of our own making.

Run from the repository root:  python3 tests/data/make-metafiles.py

good/ gets files that must be accepted, with the sizes and pictures tests/pictures/metafile_test.cpp
expects; bad/ gets files that must be refused, each named after its fault, and files that once
took minutes to draw, named after what made them slow. The output is the same on every run.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def s16(*values):
    return b"".join(struct.pack("<h", v) for v in values)


def u16(*values):
    return b"".join(struct.pack("<H", v) for v in values)


def s32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def u32(*values):
    return b"".join(struct.pack("<I", v) for v in values)


def colour(red, green, blue):
    return bytes((red, green, blue, 0))


# ---------------------------------------------------------------------------------------------
# WMF: an optional 22-byte placeable header, an 18-byte header, then records of
# (size in 16-bit words, function, parameters). Points are stored y first, boxes
# bottom, right, top, left.

def wmf_record(function, params=b"", words=None):
    if len(params) % 2:
        params += b"\0"
    if words is None:
        words = 3 + len(params) // 2
    return u32(words) + u16(function) + params


def wmf_eof():
    return wmf_record(0x0000)


def set_window_org(x, y):
    return wmf_record(0x020B, s16(y, x))


def set_window_ext(width, height):
    return wmf_record(0x020C, s16(height, width))


def set_bk_mode(mode):
    return wmf_record(0x0102, u16(mode))


def set_text_color(r, g, b):
    return wmf_record(0x0209, colour(r, g, b))


def create_pen(style, width, r, g, b):
    return wmf_record(0x02FA, u16(style) + s16(width, 0) + colour(r, g, b))


def create_brush(r, g, b, style=0, hatch=0):
    return wmf_record(0x02FC, u16(style) + colour(r, g, b) + u16(hatch))


def create_font(height, face):
    name = face.encode("ascii") + b"\0"
    return wmf_record(0x02FB, s16(height, 0, 0, 0, 400) + bytes(8) + name)


def select_object(index):
    return wmf_record(0x012D, u16(index))


def delete_object(index):
    return wmf_record(0x01F0, u16(index))


def move_to(x, y):
    return wmf_record(0x0214, s16(y, x))


def line_to(x, y):
    return wmf_record(0x0213, s16(y, x))


def rectangle(left, top, right, bottom):
    return wmf_record(0x041B, s16(bottom, right, top, left))


def round_rect(left, top, right, bottom, width, height):
    return wmf_record(0x061C, s16(height, width, bottom, right, top, left))


def ellipse(left, top, right, bottom):
    return wmf_record(0x0418, s16(bottom, right, top, left))


def arc(left, top, right, bottom, start, end):
    return wmf_record(0x0817, s16(end[1], end[0], start[1], start[0], bottom, right, top, left))


def polygon(points, count=None, function=0x0324):
    if count is None:
        count = len(points)
    return wmf_record(function, s16(count) + b"".join(s16(x, y) for x, y in points))


def polyline(points):
    return polygon(points, function=0x0325)


def poly_polygon(polygons, counts=None):
    if counts is None:
        counts = [len(p) for p in polygons]
    points = b"".join(s16(x, y) for p in polygons for x, y in p)
    return wmf_record(0x0538, u16(len(counts)) + u16(*counts) + points)


def text_out(x, y, text, length=None):
    data = text.encode("ascii")
    if length is None:
        length = len(data)
    if len(data) % 2:
        data += b"\0"
    return wmf_record(0x0521, s16(length) + data + s16(y, x))


def ext_text_out(x, y, text, box=None):
    data = text.encode("ascii")
    options = 0x0002 if box else 0  # opaque: fill the box with the background colour
    params = s16(y, x, len(data)) + u16(options)
    if box:
        params += s16(*box)
    return wmf_record(0x0A32, params + data)


def wmf_header(records, objects):
    body = b"".join(records)
    words = (18 + len(body)) // 2
    largest = max(struct.unpack_from("<I", body, at)[0] for at in record_starts(body))
    return u16(1, 9, 0x0300) + u32(words) + u16(objects) + u32(largest) + u16(0)


def record_starts(body):
    at = 0
    while at < len(body):
        yield at
        at += struct.unpack_from("<I", body, at)[0] * 2


def placeable_header(left, top, right, bottom, inch, checksum=None):
    header = u32(0x9AC6CDD7) + u16(0) + s16(left, top, right, bottom) + u16(inch) + u32(0)
    if checksum is None:
        checksum = 0
        for (word,) in struct.iter_unpack("<H", header):
            checksum ^= word
    return header + u16(checksum)


def wmf(records, objects=4, placeable=None):
    records = list(records) + [wmf_eof()]
    head = placeable_header(*placeable) if placeable else b""
    return head + wmf_header(records, objects) + b"".join(records)


# ---------------------------------------------------------------------------------------------
# EMF: records of (type, size in bytes, fields), the first one the header.

def emf_record(kind, fields=b"", size=None):
    while len(fields) % 4:
        fields += b"\0"
    if size is None:
        size = 8 + len(fields)
    return u32(kind, size) + fields


def emf_header(records, bounds, frame, handles, device=(960, 480), millimetres=(254, 127),
               signature=0x464D4520):
    fields = (s32(*bounds) + s32(*frame) + u32(signature, 0x10000)
              + u32(0, 0)  # whole size and record count, filled in below
              + u16(handles, 0) + u32(0, 0, 0) + s32(*device) + s32(*millimetres))
    header = emf_record(1, fields)
    total = len(header) + sum(len(r) for r in records)
    return header[:48] + u32(total, len(records) + 1) + header[56:]


def emf(records, bounds=(0, 0, 191, 95), frame=(0, 0, 5080, 2540), handles=4, **header):
    records = list(records) + [emf_record(14, u32(0, 16, 20))]
    return emf_header(records, bounds, frame, handles, **header) + b"".join(records)


def emf_point_list(kind, points, wide, count=None, bounds=(0, 0, 0, 0)):
    if count is None:
        count = len(points)
    packing = s32 if wide else s16
    return emf_record(kind, s32(*bounds) + u32(count) + b"".join(packing(x, y) for x, y in points))


def emf_poly_polygon(kind, polygons, wide, counts=None, total=None):
    if counts is None:
        counts = [len(p) for p in polygons]
    if total is None:
        total = sum(counts)
    packing = s32 if wide else s16
    points = b"".join(packing(x, y) for p in polygons for x, y in p)
    return emf_record(kind, s32(0, 0, 0, 0) + u32(len(counts), total) + u32(*counts) + points)


def emf_box(kind, left, top, right, bottom, extra=b""):
    return emf_record(kind, s32(left, top, right, bottom) + extra)


def emf_ext_text_out_w(x, y, text, string_at=None):
    data = text.encode("utf-16-le")
    fixed = 76  # type, size, bounds, graphics mode, scales, then the text part up to its Dx offset
    if string_at is None:
        string_at = fixed
    fields = (s32(0, 0, 0, 0) + u32(1) + struct.pack("<ff", 0, 0)
              + s32(x, y) + u32(len(text), string_at, 0) + s32(0, 0, 0, 0) + u32(0))
    return emf_record(84, fields + data)


def emf_font(index, height, face, cut=None):
    """A font record; `cut` keeps only that many bytes of its index and LOGFONTW."""
    name = face.encode("utf-16-le").ljust(64, b"\0")
    fields = u32(index) + s32(height, 0, 0, 0, 400) + bytes(8) + name
    return emf_record(82, fields[:cut])


# ---------------------------------------------------------------------------------------------
# The good files.

def placeable_wmf_shapes():
    # 600 x 200 units at 192 units per inch: 300 x 100 pixels, two units to a pixel.
    return wmf([
        set_window_org(0, 0),
        set_window_ext(600, 200),
        set_bk_mode(1),
        create_pen(0, 0, 0, 0, 0),           # slot 0
        create_brush(255, 0, 0),             # slot 1: red
        select_object(0),
        select_object(1),
        rectangle(20, 20, 180, 180),         # pixels 10..90 x 10..90
        create_brush(0, 0, 255),             # slot 2: blue
        select_object(2),
        ellipse(220, 20, 380, 180),          # pixels 110..190 x 10..90
        delete_object(1),
        create_brush(0, 160, 0),             # takes the lowest free slot again: 1
        select_object(1),
        polygon([(500, 20), (580, 180), (420, 180)]),  # pixels (250,10) (290,90) (210,90)
        polyline([(10, 190), (590, 190)]),
        round_rect(400, 10, 410, 20, 4, 4),
        arc(10, 10, 30, 30, (30, 20), (20, 10)),
        create_font(-20, "Liberation Sans"),  # slot 3
        select_object(3),
        set_text_color(0, 0, 0),
        text_out(200, 185, "Brisolt"),
        ext_text_out(400, 185, "ok", box=(400, 185, 430, 199)),
    ], placeable=(0, 0, 600, 200, 192))


def placeable_wmf_inch_1440():
    # 1440 x 720 units at 1440 units per inch: one inch by half an inch, 96 x 48 pixels.
    return wmf([move_to(0, 0), line_to(1440, 720)], placeable=(0, 0, 1440, 720, 1440))


def placeable_wmf_nothing_to_draw():
    # Only a setting: the picture shows as a grey frame.
    return wmf([set_bk_mode(1)], placeable=(0, 0, 100, 50, 96))


def plain_wmf_with_window_extent():
    return wmf([
        set_window_org(-50, -25),
        set_window_ext(300, 150),
        create_brush(255, 0, 0),
        select_object(0),
        rectangle(0, 0, 100, 50),
    ])


def plain_wmf_without_window_extent():
    # Nothing sets a window: the picture runs from (0, 0) to the farthest point drawn.
    return wmf([
        create_brush(0, 0, 255),
        select_object(0),
        rectangle(10, 20, 110, 70),
    ])


def emf_shapes():
    # Frame 50.8 x 25.4 mm = 192 x 96 pixels at 96 dpi, on a device of 96 dpi. Ten logical units
    # to a pixel.
    return emf([
        emf_record(17, u32(8)),                      # anisotropic mapping
        emf_record(10, s32(0, 0)),                   # window origin
        emf_record(9, s32(1920, 960)),               # window extent
        emf_record(11, s32(192, 96)),                # viewport extent
        emf_record(39, u32(1, 0) + colour(255, 255, 0) + u32(0)),  # brush 1: yellow
        emf_record(37, u32(1)),
        emf_record(38, u32(2, 5) + s32(0, 0) + colour(0, 0, 0)),   # pen 2: none
        emf_record(37, u32(2)),
        emf_box(43, 100, 100, 700, 500),             # pixels 10..70 x 10..50
        emf_record(37, u32(0x80000004)),             # stock black brush
        emf_poly_polygon(91, [                       # a square with a square hole
            [(800, 100), (1400, 100), (1400, 700), (800, 700)],
            [(950, 250), (1250, 250), (1250, 550), (950, 550)],
        ], wide=False),
        emf_record(39, u32(3, 0) + colour(255, 0, 255) + u32(0)),  # brush 3: magenta
        emf_record(37, u32(3)),
        # A pie from the top of its ellipse anticlockwise to its right: all but the upper right
        # quarter.
        emf_box(47, 1500, 100, 1900, 500, s32(1700, 100, 1900, 300)),
        emf_record(37, u32(0x80000007)),             # stock black pen
        emf_point_list(4, [(100, 800), (600, 900), (1100, 800)], wide=True),
        emf_record(37, u32(3)),
        emf_record(59),                              # a path: a triangle, filled
        emf_record(27, s32(1500, 600)),
        emf_point_list(89, [(1800, 600), (1650, 900)], wide=False),
        emf_record(61),
        emf_record(60),
        emf_record(62, s32(0, 0, 0, 0)),             # pixels (150,60) (180,60) (165,90)
        emf_font(4, -100, "Liberation Sans"),
        emf_record(37, u32(4)),
        emf_record(24, colour(0, 0, 128)),
        emf_ext_text_out_w(200, 600, "EMF"),
    ], handles=5)


def emf_bounds_only_120dpi():
    # An empty frame: the bounds give the size, 120 x 60 pixels of a 120 dpi device = 96 x 48.
    return emf([
        emf_box(43, 0, 0, 119, 59),
    ], bounds=(0, 0, 119, 59), frame=(0, 0, 0, 0), device=(1200, 600), millimetres=(254, 127))


GOOD = {
    "placeable-wmf-shapes.wmf": placeable_wmf_shapes(),
    "placeable-wmf-inch-1440.wmf": placeable_wmf_inch_1440(),
    "placeable-wmf-nothing-to-draw.wmf": placeable_wmf_nothing_to_draw(),
    "plain-wmf-with-window-extent.wmf": plain_wmf_with_window_extent(),
    "plain-wmf-without-window-extent.wmf": plain_wmf_without_window_extent(),
    "emf-shapes.emf": emf_shapes(),
    "emf-bounds-only-120dpi.emf": emf_bounds_only_120dpi(),
}


# ---------------------------------------------------------------------------------------------
# The bad files, each with one fault.

def with_record_size(data, record_index, words):
    """A WMF whose record_index-th record claims `words` words."""
    header = 22 if data[:4] == u32(0x9AC6CDD7) else 0
    at = header + 18
    for _ in range(record_index):
        at += struct.unpack_from("<I", data, at)[0] * 2
    return data[:at] + u32(words) + data[at + 4:]


SHAPES = placeable_wmf_shapes()
PLAIN = plain_wmf_with_window_extent()
EMF = emf_shapes()

BAD = {
    "wmf-empty.wmf": b"",
    "wmf-placeable-key-only.wmf": u32(0x9AC6CDD7),
    "wmf-bad-checksum.wmf": placeable_header(0, 0, 600, 200, 192, checksum=0x1234) + SHAPES[22:],
    "wmf-units-per-inch-0.wmf": placeable_header(0, 0, 600, 200, 0) + SHAPES[22:],
    "wmf-huge-size.wmf": placeable_header(0, 0, 30000, 200, 10) + SHAPES[22:],
    "wmf-width-0.wmf": placeable_header(100, 0, 100, 200, 192) + SHAPES[22:],
    "wmf-header-cut-short.wmf": PLAIN[:12],
    "wmf-header-size-8.wmf": PLAIN[:2] + u16(8) + PLAIN[4:],
    "wmf-unknown-type.wmf": u16(3) + PLAIN[2:],
    "wmf-record-past-end.wmf": with_record_size(PLAIN, 2, 1000),
    "wmf-record-size-0.wmf": with_record_size(PLAIN, 2, 0),
    "wmf-record-size-2.wmf": with_record_size(PLAIN, 2, 2),
    "wmf-record-header-cut-short.wmf": PLAIN[:-6] + b"\3\0",
    "wmf-polygon-count-past-record.wmf": wmf([polygon([(0, 0), (10, 0), (10, 10)], count=40)]),
    "wmf-polygon-count-negative.wmf": wmf([polygon([(0, 0), (10, 0), (10, 10)], count=-1)]),
    "wmf-polypolygon-counts-past-record.wmf": wmf([
        poly_polygon([[(0, 0), (10, 0), (10, 10)]], counts=[3, 30])]),
    "wmf-text-length-past-record.wmf": wmf([text_out(0, 0, "abc", length=300)]),
    "wmf-rectangle-cut-short.wmf": wmf([wmf_record(0x041B, s16(10, 10, 0))]),
    "wmf-font-cut-short.wmf": wmf([wmf_record(0x02FB, s16(12, 0, 0, 0))]),
    "wmf-plain-without-anything-drawn.wmf": wmf([set_bk_mode(1)]),
    "emf-truncated-header.emf": EMF[:60],
    "emf-header-size-80.emf": EMF[:4] + u32(80) + EMF[8:],
    "emf-bad-signature.emf": emf([], signature=0x20202020),
    "emf-record-size-zero.emf": emf([emf_record(43, s32(0, 0, 10, 10), size=0)]),
    "emf-record-size-6.emf": emf([emf_record(43, s32(0, 0, 10, 10), size=6)]),
    "emf-record-size-not-a-multiple-of-4.emf": emf([emf_record(43, s32(0, 0, 10, 10), size=22)]),
    "emf-record-past-end.emf": emf([emf_record(43, s32(0, 0, 10, 10), size=4000)]),
    "emf-polygon-count-past-record.emf": emf([emf_point_list(3, [(0, 0), (10, 0), (10, 10)], True, count=100)]),
    "emf-polygon16-count-huge.emf": emf([emf_point_list(86, [(0, 0), (10, 0)], False, count=0xFFFFFFFF)]),
    "emf-polypolygon-total-not-the-sum.emf": emf([
        emf_poly_polygon(8, [[(0, 0), (10, 0), (10, 10)]], True, total=2)]),
    "emf-polypolygon-counts-past-record.emf": emf([
        emf_poly_polygon(91, [[(0, 0), (10, 0), (10, 10)]], False, counts=[3] * 40, total=120)]),
    "emf-rectangle-cut-short.emf": emf([emf_record(43, s32(0, 0, 10))]),
    "emf-text-offset-past-record.emf": emf([emf_ext_text_out_w(0, 0, "abc", string_at=5000)]),
    "emf-font-cut-short.emf": emf([emf_font(1, -12, "Liberation Sans", cut=52)]),
    "emf-empty-frame-and-bounds.emf": emf([], bounds=(0, 0, -1, -1), frame=(0, 0, 0, 0)),
    "emf-huge-frame.emf": emf([], frame=(0, 0, 2000000, 2540)),
    "emf-too-many-pixels.emf": emf([], frame=(0, 0, 800000, 800000)),
}


def wmf_huge_polygon():
    # One star polygon of 3,000 points whose edges all cross near the middle of an 8000 x 8000
    # pixel picture: filling it at full size kept the rasteriser busy for minutes.
    points = 3000
    turn = 1499  # points to the next vertex round the circle: each edge nearly a diameter
    return wmf([polygon([
        (int(4000 + 3999 * math.cos(2 * math.pi * i * turn / points)),
         int(4000 + 3999 * math.sin(2 * math.pi * i * turn / points)))
        for i in range(points)])], placeable=(0, 0, 8000, 8000, 96))


# Accepted, but once far too slow to draw: each is drawn within the loading time bound.
SLOW = {
    "wmf-huge-polygon.wmf": wmf_huge_polygon(),
}


def write(folder, files):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(HERE, folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    write("good", GOOD)
    write("bad", BAD)
    write("bad", SLOW)
