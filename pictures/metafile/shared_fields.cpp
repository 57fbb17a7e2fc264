/*
 * Reads the structures that differ between WMF and EMF mainly in field width, with `wide` choosing
 * the offsets and the integer size. Counts are checked against the cap, and the bytes against the
 * record, before memory is reserved. For runs of polygons a decoder reads one flat list with
 * readPoints and then cuts it with splitPoints.
 */
#include "pictures/metafile/shared_fields.h"

#include "pictures/metafile/limits.h"
#include "pictures/metafile/text_decoding.h"

#include <algorithm>

namespace brisolt::metafile {

namespace {

// A face name stored in at most `length` bytes (or UTF-16 units), ended by a zero or by the field.
QString faceName(const Fields& fields, std::int64_t at, std::int64_t length, bool utf16, int charSet)
{
    const std::int64_t unit = utf16 ? 2 : 1;
    // The division rounds down, so half a UTF-16 unit at the end is dropped: 9 bytes left allow 4
    // units.
    length = std::min(length, (fields.size() - at) / unit);
    std::int64_t used = 0;
    while (used < length && (utf16 ? fields.u16(at + used * 2) : fields.u8(at + used)) != 0)
        ++used;
    const QByteArrayView bytes(fields.bytes(at, used * unit), used * unit);
    return utf16 ? decodeUtf16(bytes) : decodeText(bytes, charSet);
}

}  // namespace

QPolygonF readPoints(const Fields& fields, std::int64_t at, std::uint64_t count, bool wide)
{
    const std::int64_t step = wide ? 8 : 4;
    // Compared while still unsigned: a count beyond the signed range would turn negative in the
    // casts below.
    if (count > std::uint64_t(largestPointCount))
        refuse();
    // Called only for its range check on the whole array; the result is not needed.
    fields.bytes(at, std::int64_t(count) * step);
    QPolygonF points;
    points.reserve(qsizetype(count));
    for (std::int64_t i = 0; i < std::int64_t(count); ++i) {
        const std::int64_t p = at + i * step;
        points << (wide ? QPointF(fields.i32(p), fields.i32(p + 4))
                        : QPointF(fields.i16(p), fields.i16(p + 2)));
    }
    return points;
}

std::vector<QPolygonF> splitPoints(const QPolygonF& points, const std::vector<std::uint32_t>& sizes)
{
    std::vector<QPolygonF> polygons;
    polygons.reserve(sizes.size());
    qsizetype at = 0;
    for (const std::uint32_t size : sizes) {
        // Sizes 3 and 4 take points 0 to 2 and 3 to 6. A size of zero still gives an empty
        // polygon, so the result matches `sizes` entry for entry.
        polygons.push_back(points.mid(at, qsizetype(size)));
        at += qsizetype(size);
    }
    return polygons;
}

void checkPolygonCount(std::uint64_t count)
{
    if (count > std::uint64_t(largestPointCount))
        refuse();
}

FontSpec readFont(const Fields& fields, std::int64_t at, bool wide)
{
    const std::int64_t step = wide ? 4 : 2;
    // Width (index 1) and orientation (index 3) are not read.
    const auto number = [&](int index) {
        const std::int64_t field = at + index * step;
        return wide ? fields.i32(field) : fields.i16(field);
    };
    // Five numbers come first, so the flags start 10 bytes in, or 20 when wide, and the face name
    // at 18 or 28.
    const std::int64_t flags = at + 5 * step;
    FontSpec font;
    font.height = number(0);
    font.escapement = number(2);
    font.weight = number(4);
    font.italic = fields.u8(flags) != 0;
    font.underline = fields.u8(flags + 1) != 0;
    font.strikeOut = fields.u8(flags + 2) != 0;
    font.charSet = fields.u8(flags + 3);
    font.face = faceName(fields, flags + 8, 32, wide, font.charSet);
    return font;
}

}  // namespace brisolt::metafile
