#pragma once
// What WMF and EMF records store alike: points, runs of polygons and fonts. Each read is
// checked, and a count the file cannot hold refuses it before anything is allocated.
#include "pictures/metafile/byte_reader.h"
#include "pictures/metafile/objects.h"

#include <QPolygonF>

#include <cstdint>
#include <vector>

namespace brisolt::metafile {

// `count` points from `at`, each two 16-bit coordinates, or 32-bit ones when `wide`. Up to
// the cap on points, so nothing is allocated for a count the file cannot hold.
QPolygonF readPoints(const Fields& fields, std::int64_t at, std::uint64_t count, bool wide);

// Splits `points` into consecutive runs of the given sizes, whose sum is points.size().
std::vector<QPolygonF> splitPoints(const QPolygonF& points, const std::vector<std::uint32_t>& sizes);

// A count of polygons (each at least its entry in the record) is held to the cap on points too.
void checkPolygonCount(std::uint64_t count);

// A font as both kinds store it from `at`: height, width, escapement, orientation and weight
// (16-bit in a WMF, 32-bit where `wide`, in an EMF); a byte each for italic, underline,
// strike-out and character set; four bytes not read; then a face name of at most 32
// characters (bytes, or UTF-16 units where `wide`), ended by a zero or by the record.
FontSpec readFont(const Fields& fields, std::int64_t at, bool wide);

}  // namespace brisolt::metafile
