#pragma once
// Reading a Windows bitmap (.bmp) file, whose every field is checked before anything is decoded.
#include <QByteArray>
#include <QImage>

class QIODevice;

namespace brisolt {

// Reads a whole .bmp file's bytes as an opaque Format_RGB32 picture. A file of length 0 gives a
// null QImage (an empty picture).
//
// Read: info headers of 12 (OS/2 core: 16-bit sizes, no compression), 40, 52, 56, 108 and 124
// bytes; 1, 4 and 8 bits per pixel with a colour table (uncompressed, RLE4 at 4, RLE8 at 8),
// 16, 24 and 32 bits per pixel (uncompressed, or bit-field masks at 16 and 32); bottom-up and
// top-down rows. Alpha is ignored. Pixels that RLE codes skip show colour 0; an RLE run or
// absolute run that reaches past its row's end is cut at that end. Every picture is decoded
// straight into the returned picture, so reading a file costs the size bound's 4 bytes a pixel
// beside the file's bytes (read from a file, a megabyte of them), and however small an RLE file,
// no more.
//
// Throws Error with one of two texts. The file is checked in its own order (file header, info
// header, masks, colour table, pixel data), so a file with several faults gives the first one's.
//  "Stream read error": the file ends before what it announces. It is shorter than the 14-byte
//      file header; the info header, the masks or the colour table reach past its end; the pixel
//      data offset lies past its end; it holds fewer bytes than the uncompressed rows need; its
//      RLE data end, even inside a code, before the end-of-bitmap mark.
//  "Bitmap image is not valid": the bytes are there but say nothing sensible. Not beginning with
//      "BM"; another info header size; width or height 0; negative width; more than 32,767
//      pixels on a side (so also a height of INT_MIN) or 64 Mi in all (see picture_limits.h,
//      checked before anything is allocated); planes other than 1; a bit depth other than the
//      six above; a compression not fitting the depth, or RLE rows stored top-down (BI_JPEG,
//      BI_PNG and other kinds are refused); more colours than the depth can index (2^bpp at
//      8 bits or fewer, 256 above); a mask that is 0, not one run of bits, wider than 8 bits or
//      outside the pixel, or masks that overlap; a colour table that overlaps the pixel data;
//      an RLE delta that goes past its row or past the picture, or a run above the top row.
// A colour count of 0 means 2^bpp colours at 8 bits or fewer: if that table runs past the end of
// the file, the error is "Stream read error"; if it fits in the file but overlaps the pixel data,
// "Bitmap image is not valid".
QImage readBitmap(const QByteArray& file);
// The same, read from an open file a slice at a time, from where it stands to its end: the file
// is never whole in memory beside its picture. A file that gives fewer bytes than it measured
// is a truncated one ("Stream read error").
QImage readBitmap(QIODevice& file);

}  // namespace brisolt
