#!/usr/bin/env python3
"""Writes the Windows-bitmap test corpus beside this script.

Run from the repository's root: python3 tests/data/make-corpus.py

good/ holds one small file per variant a user meets, each drawing PICTURE in COLOURS.
bad/ holds one file per fault, named after it; tests/pictures/bmp_reader_test.cpp holds the message
each one must give. Every run writes the same bytes.
"""
import pathlib
import struct

# The picture every good file draws, top row first: one hex digit per pixel, an index into
# COLOURS. The 1-bit files draw each digit's lowest bit. The zeros are the pixels that the RLE
# files leave out (end of line, delta, end of bitmap), which stay at colour 0.
PICTURE = ["00000110", "abc00000", "23456700", "e0e0e0e0", "ffff7777"]
WIDTH, HEIGHT = len(PICTURE[0]), len(PICTURE)

# (red, green, blue), every channel a multiple of 8, so 5- and 6-bit fields hold it exactly.
# None is black, which Qt shows for an index past the colour table.
COLOURS = [
    (32, 32, 32), (248, 248, 248), (248, 0, 0), (0, 248, 0),
    (0, 0, 248), (248, 248, 0), (0, 248, 248), (248, 0, 248),
    (128, 0, 0), (0, 128, 0), (0, 0, 128), (128, 128, 0),
    (0, 128, 128), (128, 0, 128), (128, 128, 128), (64, 192, 32),
]

BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS, BI_JPEG = 0, 1, 2, 3, 4
MASKS_555 = (0x7C00, 0x03E0, 0x001F)
MASKS_565 = (0xF800, 0x07E0, 0x001F)
MASKS_888 = (0xFF0000, 0x00FF00, 0x0000FF)
MASKS_BGR = (0x0000FF, 0x00FF00, 0xFF0000)  # the reverse of the usual order, so masks must be used
ALPHA = 0xFF000000

# Byte offsets of the header fields that the bad files change.
PIXEL_OFFSET, HEADER_SIZE, WIDTH_AT, HEIGHT_AT, PLANES, BIT_COUNT, COMPRESSION, COLOURS_USED = (
    10, 14, 18, 22, 26, 28, 30, 46)


def indices(bits, top_down=False):
    """PICTURE as rows of colour indices, bottom row first unless top_down."""
    ordered = PICTURE if top_down else reversed(PICTURE)
    rows = [[int(digit, 16) for digit in row] for row in ordered]
    return [[i & 1 for i in row] for row in rows] if bits == 1 else rows


def pad_row(row):
    return row + bytes(-len(row) % 4)


def indexed_rows(bits):
    out = b""
    for row in indices(bits):
        value = 0
        for i in row:
            value = value << bits | i
        length = (len(row) * bits + 7) // 8
        value <<= length * 8 - len(row) * bits
        out += pad_row(value.to_bytes(length, "big"))
    return out


def field(channel, mask):
    """An 8-bit channel value placed in a mask of at most 8 bits."""
    shift = (mask & -mask).bit_length() - 1
    width = bin(mask).count("1")
    return (channel >> (8 - width)) << shift


def direct_rows(bits, masks, top_down=False):
    out = b""
    for row in indices(bits, top_down):
        line = b""
        for i in row:
            value = sum(field(channel, mask) for channel, mask in zip(COLOURS[i], masks))
            line += value.to_bytes(bits // 8, "little")
        out += pad_row(line)
    return out


def colour_table(count, entry_bytes=4):
    table = COLOURS + [(i, i, i) for i in range(len(COLOURS), 256)]
    return b"".join(bytes((b, g, r, 0)[:entry_bytes]) for r, g, b in table[:count])


def info_header(size, bits, compression=BI_RGB, colours_used=0, height=HEIGHT, masks=(), alpha=0):
    """A 40-byte header's fields, then as much of the masks and the rest as `size` holds."""
    header = struct.pack("<IiiHHIIiiII", size, WIDTH, height, 1, bits, compression, 0,
                         2835, 2835, colours_used, 0)
    extra = b"".join(struct.pack("<I", m) for m in (*masks, alpha)) if masks else b""
    if size >= 108:
        extra = extra.ljust(16, b"\0") + b"BGRs"  # the sRGB colour space tag
    return (header + extra).ljust(size, b"\0")[:size]


def bitmap(header, pixels, before_pixels=b""):
    """A file: file header, info header, masks and colour table (`before_pixels`), pixel data."""
    offset = 14 + len(header) + len(before_pixels)
    file_header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return file_header + header + before_pixels + pixels


def indexed(bits, colours_used=0, table_entries=None, compression=BI_RGB, pixels=None, size=40):
    entries = table_entries if table_entries is not None else (colours_used or 1 << bits)
    header = info_header(size, bits, compression, colours_used)
    return bitmap(header, indexed_rows(bits) if pixels is None else pixels, colour_table(entries))


def core_header(bits):
    return struct.pack("<IHHHH", 12, WIDTH, HEIGHT, 1, bits)


def with_bitfields(bits, masks):
    header = info_header(40, bits, BI_BITFIELDS)
    return bitmap(header, direct_rows(bits, masks), struct.pack("<3I", *masks))


def changed(data, at, fmt, value):
    data = bytearray(data)
    struct.pack_into(fmt, data, at, value)
    return bytes(data)


def resized(data, width, height):
    return changed(changed(data, WIDTH_AT, "<i", width), HEIGHT_AT, "<i", height)


# RLE streams are written from operations, checked against PICTURE before any is written.
def rle(ops, bits):
    out = b""
    for op, *args in ops:
        if op == "run":  # count, then the pixel (RLE8) or the two alternating pixels (RLE4)
            count, *pixels = args
            out += bytes((count, pixels[0] if bits == 8 else pixels[0] << 4 | pixels[1]))
        elif op == "absolute":
            pixels = args[0]
            if bits == 4:
                pixels = [a << 4 | b for a, b in zip(pixels[::2], pixels[1::2] + [0])]
            out += bytes((0, len(args[0]), *pixels)) + bytes(len(pixels) % 2)
        elif op == "delta":
            out += bytes((0, 2, *args))
        else:
            out += bytes((0, {"end-of-line": 0, "end-of-bitmap": 1}[op]))
    return out


def painted(ops):
    """The picture that RLE operations draw, top row first, as PICTURE writes it. Pixels past a
    row's end are dropped."""
    rows = [[0] * WIDTH for _ in range(HEIGHT)]
    x = y = 0

    def draw(pixels):
        nonlocal x
        for pixel in pixels[:WIDTH - x]:
            rows[y][x] = pixel
            x += 1

    for op, *args in ops:
        if op == "run":
            count, *pixels = args
            draw([pixels[k % len(pixels)] for k in range(count)])
        elif op == "absolute":
            draw(args[0])
        elif op == "delta":
            x, y = x + args[0], y + args[1]
        elif op == "end-of-line":
            x, y = 0, y + 1
    return ["".join("%x" % i for i in row) for row in reversed(rows)]


def rle_ops(bits):
    """RLE4 draws its alternating row with one run, RLE8 with an absolute run; only RLE4 ends
    its last row with an end of line."""
    middle = [("run", 8, 0xE, 0)] if bits == 4 else [("absolute", [0xE, 0] * 4)]
    last_line = [("end-of-line",)] if bits == 4 else []
    return [
        ("run", 4, 0xF, 0xF), ("run", 4, 7, 7), ("end-of-line",),
        *middle, ("end-of-line",),
        ("absolute", [2, 3, 4, 5, 6, 7]), ("end-of-line",),
        ("absolute", [0xA, 0xB, 0xC]), ("delta", 2, 1),
        ("run", 2, 1, 1), *last_line, ("end-of-bitmap",),
    ]


def rle_ops_past_row_end(bits):
    """As rle_ops, but runs and absolute runs reach past the row's end, as writers that pad each
    row inside the RLE data write them; the last absolute run starts at the row's end. RLE4's
    absolute run of 9 pixels has a byte of padding after its 5 bytes, RLE8's after its 9."""
    middle = [("run", 11, 0xE, 0)] if bits == 4 else [("absolute", [0xE, 0] * 5)]
    return [
        ("run", 4, 0xF, 0xF), ("run", 7, 7, 7), ("end-of-line",),
        *middle, ("end-of-line",),
        ("absolute", [2, 3, 4, 5, 6, 7, 0, 0, 9]), ("end-of-line",),
        ("absolute", [0xA, 0xB, 0xC]), ("delta", 2, 1),
        ("run", 2, 1, 1), ("run", 3, 0, 0), ("absolute", [5, 5, 5]), ("end-of-bitmap",),
    ]


def rle_file(bits, ops):
    compression = BI_RLE8 if bits == 8 else BI_RLE4
    return indexed(bits, 16, compression=compression, pixels=rle(ops, bits))


def good_files():
    return {
        "1bpp.bmp": indexed(1, 2),
        "4bpp.bmp": indexed(4, 16),
        "8bpp.bmp": indexed(8, 16),
        "8bpp-palette-count-0.bmp": indexed(8, 0),
        "rle4.bmp": rle_file(4, rle_ops(4)),
        "rle8.bmp": rle_file(8, rle_ops(8)),
        "rle4-runs-past-row-end.bmp": rle_file(4, rle_ops_past_row_end(4)),
        "rle8-runs-past-row-end.bmp": rle_file(8, rle_ops_past_row_end(8)),
        "16bpp-555.bmp": bitmap(info_header(40, 16), direct_rows(16, MASKS_555)),
        "16bpp-565-bitfields.bmp": with_bitfields(16, MASKS_565),
        "24bpp.bmp": bitmap(info_header(40, 24), direct_rows(24, MASKS_888)),
        "24bpp-top-down.bmp": bitmap(
            info_header(40, 24, height=-HEIGHT), direct_rows(24, MASKS_888, top_down=True)),
        "32bpp.bmp": bitmap(info_header(40, 32), direct_rows(32, MASKS_888)),
        "32bpp-bgr-bitfields.bmp": with_bitfields(32, MASKS_BGR),
        "core-header-4bpp.bmp": bitmap(core_header(4), indexed_rows(4), colour_table(16, 3)),
        "header-52-16bpp-565-bitfields.bmp": bitmap(
            info_header(52, 16, BI_BITFIELDS, masks=MASKS_565), direct_rows(16, MASKS_565)),
        "header-52-8bpp.bmp": indexed(8, 16, size=52),
        "header-56-32bpp-bitfields-alpha.bmp": bitmap(
            info_header(56, 32, BI_BITFIELDS, masks=MASKS_BGR, alpha=ALPHA),
            direct_rows(32, MASKS_BGR)),
        "header-108-8bpp.bmp": indexed(8, 16, size=108),
        # Every alpha value is 0: the picture must still show its colours.
        "header-124-32bpp-bitfields-alpha.bmp": bitmap(
            info_header(124, 32, BI_BITFIELDS, masks=MASKS_888, alpha=ALPHA),
            direct_rows(32, MASKS_888)),
    }


def bad_files(good):
    plain = good["24bpp.bmp"]
    palette = good["8bpp.bmp"]
    fields = good["32bpp-bgr-bitfields.bmp"]
    rle8 = rle_ops(8)

    def masks(red, green, blue, base=fields):
        return base[:54] + struct.pack("<3I", red, green, blue) + base[66:]

    return {
        # "Stream read error": the file ends before what it announces.
        "length-1.bmp": b"B",
        "length-13.bmp": plain[:13],
        "file-header-only.bmp": plain[:14],
        "info-header-cut-short.bmp": plain[:14 + 20],
        "masks-cut-short.bmp": fields[:54 + 4],
        "truncated-pixel-data.bmp": plain[:-5],
        "pixel-offset-past-end.bmp": changed(plain, PIXEL_OFFSET, "<I", len(plain) + 1),
        # 256 entries announced, 16 written: the table runs past the end of the file.
        "palette-count-0-table-past-end.bmp": indexed(8, 0, table_entries=16),
        "rle8-without-end-of-bitmap.bmp": rle_file(8, rle8[:-1]),
        # An absolute run past the row's end is cut, but its bytes must all be there.
        "rle8-absolute-run-past-row-cut-short.bmp": rle_file(
            8, [("run", 2, 1), ("absolute", [1] * 9), ("end-of-bitmap",)])[:-6],
        # "Bitmap image is not valid": the bytes are there but make no sense.
        "text-file.bmp": b"This is a text file, not a picture.\n",
        "unknown-header-size-41.bmp": changed(plain, HEADER_SIZE, "<I", 41),
        "width-0.bmp": changed(plain, WIDTH_AT, "<i", 0),
        "height-0.bmp": changed(plain, HEIGHT_AT, "<i", 0),
        "negative-width.bmp": changed(plain, WIDTH_AT, "<i", -WIDTH),
        "height-int-min.bmp": changed(plain, HEIGHT_AT, "<i", -2**31),
        "planes-0.bmp": changed(plain, PLANES, "<H", 0),
        "planes-2.bmp": changed(plain, PLANES, "<H", 2),
        "bit-depth-0.bmp": changed(plain, BIT_COUNT, "<H", 0),
        "bit-depth-2.bmp": changed(palette, BIT_COUNT, "<H", 2),
        "bit-depth-64.bmp": changed(plain, BIT_COUNT, "<H", 64),
        "compression-jpeg.bmp": changed(plain, COMPRESSION, "<I", BI_JPEG),
        "compression-rle8-at-24bpp.bmp": changed(plain, COMPRESSION, "<I", BI_RLE8),
        "rle8-top-down.bmp": changed(good["rle8.bmp"], HEIGHT_AT, "<i", -HEIGHT),
        "palette-count-257.bmp": changed(palette, COLOURS_USED, "<I", 257),
        "palette-count-4294967295.bmp": changed(palette, COLOURS_USED, "<I", 2**32 - 1),
        # 2 entries announced by the count 0, 1 written: the table overlaps the pixels.
        "palette-count-0-table-overlaps-pixels.bmp": indexed(1, 0, table_entries=1),
        "zero-masks.bmp": masks(0, 0, 0),
        "all-ones-masks.bmp": masks(2**32 - 1, 2**32 - 1, 2**32 - 1),
        "non-contiguous-mask.bmp": masks(0x0000F0F0, 0x00FF0000, 0xFF000000),
        "overlapping-masks.bmp": masks(0x000000FF, 0x00000FF0, 0x00FF0000),
        "mask-wider-than-8-bits.bmp": masks(0x3FF00000, 0x000FFC00, 0x000003FF),
        "16bpp-mask-outside-pixel.bmp": masks(0xF80000, 0x07E0, 0x001F, good["16bpp-565-bitfields.bmp"]),
        "huge-size-100000x100000.bmp": resized(plain, 100000, 100000),
        "width-32768.bmp": resized(plain, 32768, 1),
        "32767x2049-over-pixel-bound.bmp": resized(plain, 32767, 2049),
        "rle8-delta-past-row.bmp": rle_file(8, [("run", 2, 1), ("delta", 7, 0), ("end-of-bitmap",)]),
        "rle8-delta-past-picture.bmp": rle_file(8, [("delta", 0, HEIGHT), ("end-of-bitmap",)]),
        "rle8-run-past-picture.bmp": rle_file(
            8, [("run", 8, 1), ("end-of-line",)] * HEIGHT + [("run", 1, 1), ("end-of-bitmap",)]),
    }


def write(folder, files):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.bmp"):
        old.unlink()
    for name, data in files.items():
        (folder / name).write_bytes(data)


def main():
    for bits in (4, 8):
        assert painted(rle_ops(bits)) == PICTURE, bits
        assert painted(rle_ops_past_row_end(bits)) == PICTURE, bits
    here = pathlib.Path(__file__).resolve().parent
    good = good_files()
    write(here / "good", good)
    write(here / "bad", bad_files(good))


if __name__ == "__main__":
    main()
