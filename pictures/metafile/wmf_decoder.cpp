/*
 * Turns one WMF record into at most one call on the sink. The function number picks a case, which
 * reads fields at fixed byte offsets and puts them into the order the sink expects, since WMF
 * often stores them in reverse. Nothing is kept between records; slots, positions and modes are
 * the sink's concern. A text run only views the record's bytes, so these must outlive the call.
 */
#include "pictures/metafile/wmf_decoder.h"

#include "pictures/metafile/record_types.h"
#include "pictures/metafile/shared_fields.h"

#include <vector>

namespace brisolt::metafile {

void decodeWmfRecord(std::uint16_t function, const Fields& p, RecordSink& sink)
{
    // Points are stored y first; boxes bottom, right, top, left.
    const auto pointYX = [&p](std::int64_t at) { return QPointF(p.i16(at + 2), p.i16(at)); };
    // Words 40, 30, 10, 20 give the corners (20, 10) and (30, 40). The corners are not sorted, so
    // width or height can be negative.
    const auto boxBRTL = [&p](std::int64_t at) {
        return QRectF(QPointF(p.i16(at + 6), p.i16(at + 4)), QPointF(p.i16(at + 2), p.i16(at)));
    };
    switch (function) {
    case wmf::setWindowOrg: sink.setWindowOrg(pointYX(0)); break;
    case wmf::setWindowExt: {
        const QPointF extent = pointYX(0);
        sink.setWindowExt(QSizeF(extent.x(), extent.y()));
        break;
    }
    case wmf::offsetWindowOrg: sink.offsetWindowOrg(pointYX(0)); break;
    case wmf::scaleWindowExt:  // y denominator, y numerator, x denominator, x numerator
        // Reading backwards gives numerator then denominator, x before y: stored 1, 2, 1, 3 means
        // 3/1 for x and 2/1 for y.
        sink.scaleWindowExt(p.i16(6), p.i16(4), p.i16(2), p.i16(0));
        break;
    case wmf::setBkMode: sink.setBackgroundMode(p.u16(0)); break;
    case wmf::setBkColor: sink.setBackgroundColour(p.colour(0)); break;
    case wmf::setTextColor: sink.setTextColour(p.colour(0)); break;
    case wmf::setTextAlign: sink.setTextAlign(p.u16(0)); break;
    case wmf::setPolyFillMode: sink.setFillMode(p.u16(0)); break;
    case wmf::saveDc: sink.saveState(); break;
    case wmf::restoreDc: sink.restoreState(p.i16(0)); break;
    case wmf::createPenIndirect:
        // The width is stored as a point; its y half, at offset 4, is not read, which is why the
        // colour starts at 6.
        sink.createObject(std::nullopt, PenSpec{p.u16(0), double(p.i16(2)), p.colour(6), false});
        break;
    case wmf::createBrushIndirect:
        sink.createObject(std::nullopt, BrushSpec{p.u16(0), p.colour(2), p.u16(6)});
        break;
    case wmf::createFontIndirect:
        p.bytes(0, 18);  // up to the face name, which may end with the record
        sink.createObject(std::nullopt, readFont(p, 0, false));
        break;
    case wmf::createPatternBrush:
    case wmf::dibCreatePatternBrush: sink.createObject(std::nullopt, patternBrush()); break;
    // Created although nothing is drawn with them, because each takes a slot. After a pen and a
    // palette in empty slots a brush gets slot 2; without the palette it would get 1, and later
    // selections would pick wrong objects.
    case wmf::createPalette:
    case wmf::createRegion: sink.createObject(std::nullopt, OtherObject{}); break;
    case wmf::selectObject: sink.selectObject(p.u16(0)); break;
    case wmf::deleteObject: sink.deleteObject(p.u16(0)); break;
    case wmf::moveTo: sink.moveTo(pointYX(0)); break;
    case wmf::lineTo: sink.lineTo(pointYX(0)); break;
    case wmf::rectangle: sink.rectangle(boxBRTL(0), QSizeF()); break;
    // The corner's height and width come ahead of the box, which therefore starts at 4.
    case wmf::roundRect: sink.rectangle(boxBRTL(4), QSizeF(p.i16(2), p.i16(0))); break;
    case wmf::ellipse: sink.ellipse(boxBRTL(0)); break;
    // The end point is stored first, then the start, then the box; chord and pie share this
    // layout.
    case wmf::arc: sink.arc(ArcShape::Arc, boxBRTL(8), pointYX(4), pointYX(0)); break;
    case wmf::chord: sink.arc(ArcShape::Chord, boxBRTL(8), pointYX(4), pointYX(0)); break;
    case wmf::pie: sink.arc(ArcShape::Pie, boxBRTL(8), pointYX(4), pointYX(0)); break;
    case wmf::polyline:
    case wmf::polygon: {
        const std::int16_t count = p.i16(0);
        // Checked before the cast to unsigned, which would turn -1 into an enormous count.
        if (count < 0)
            refuse();
        sink.poly({readPoints(p, 2, std::uint64_t(count), false)},
                  function == wmf::polygon ? PolyShape::Polygon : PolyShape::Polyline);
        break;
    }
    case wmf::polyPolygon: {
        const std::uint16_t polygons = p.u16(0);
        // Makes sure the whole table of sizes is in the record before the vector is allocated.
        p.bytes(2, std::int64_t(polygons) * 2);
        std::vector<std::uint32_t> sizes(polygons);
        std::uint64_t total = 0;
        // Each size is stored and summed in one step, so the number of points read below is
        // exactly what splitPoints needs.
        for (std::uint16_t i = 0; i < polygons; ++i)
            total += sizes[i] = p.u16(2 + 2 * std::int64_t(i));
        // The points follow the table: two polygons of 3 and 4 points have sizes at 2 and 4, and
        // seven points from 6.
        sink.poly(splitPoints(readPoints(p, 2 + 2 * std::int64_t(polygons), total, false), sizes),
                  PolyShape::Polygon);
        break;
    }
    case wmf::textOut: {
        const std::int16_t length = p.i16(0);
        if (length < 0)
            refuse();
        // The characters are padded to a whole word: 5 of them fill 6 bytes, so the point is at 8.
        const std::int64_t padded = length + (length & 1);
        TextRun run;
        run.bytes = QByteArrayView(p.bytes(2, length), length);
        run.at = pointYX(2 + padded);
        sink.text(run);
        break;
    }
    case wmf::extTextOut: {
        const std::int16_t length = p.i16(4);
        if (length < 0)
            refuse();
        TextRun run;
        run.at = pointYX(0);
        run.options = p.u16(6);
        std::int64_t at = 8;
        // The box is present only when one of these bits is set, moving the characters from 8 to
        // 16. Unlike other boxes here it is stored left, top, right, bottom, so boxBRTL does not
        // fit.
        if (run.options & (gdi::textOpaque | gdi::textClipped)) {
            run.box = QRectF(QPointF(p.i16(8), p.i16(10)), QPointF(p.i16(12), p.i16(14)));
            at = 16;
        }
        run.bytes = QByteArrayView(p.bytes(at, length), length);
        sink.text(run);
        break;
    }
    case wmf::patBlt:  // operation, height, width, y, x
        // Built from a position and a size, not from two corners as boxBRTL does.
        sink.patternFill(QRectF(p.i16(10), p.i16(8), p.i16(6), p.i16(4)), p.u32(0));
        break;
    // The colour takes the first four bytes, so the point follows at 4.
    case wmf::setPixel: sink.setPixel(pointYX(4), p.colour(0)); break;
    default: break;  // bitmaps, regions, clipping, palettes, escapes: not drawn
    }
}

}  // namespace brisolt::metafile
