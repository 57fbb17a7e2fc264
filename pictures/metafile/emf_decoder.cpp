/*
 * Turns one EMF record into at most one call on the sink, chosen by the record type. The lambdas
 * at the top read the field groups that many records share, and the switch supplies the byte
 * offsets. Offsets are fixed and count from the start of the record, where the type fills bytes 0
 * to 3 and the size bytes 4 to 7, so the first field proper lies at 8. Nothing is kept between
 * calls: current position, selected objects and open paths are the sink's business, so records
 * have to be passed in file order.
 */
#include "pictures/metafile/emf_decoder.h"

#include "pictures/metafile/record_types.h"
#include "pictures/metafile/shared_fields.h"

#include <vector>

namespace brisolt::metafile {

namespace {

// Six floats in the order QTransform takes them: the 2 by 2 matrix row by row, then the shift in x
// and y. They fill 24 bytes, so a matrix at 8 ends just before 32, where modifyWorldTransform
// reads its mode.
QTransform readTransform(const Fields& r, std::int64_t at)
{
    return QTransform(r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16),
                      r.f32(at + 20));
}

}  // namespace

void decodeEmfRecord(std::uint32_t type, const Fields& r, RecordSink& sink)
{
    const auto point = [&r](std::int64_t at) { return QPointF(r.i32(at), r.i32(at + 4)); };
    const auto size = [&r](std::int64_t at) { return QSizeF(r.i32(at), r.i32(at + 4)); };
    // The four values are two corners, not a corner and a size. They are kept as stored, so the
    // width or height comes out negative when the corners are swapped, and a sink has to normalise
    // the box before drawing.
    const auto box = [&r](std::int64_t at) {
        return QRectF(QPointF(r.i32(at), r.i32(at + 4)), QPointF(r.i32(at + 8), r.i32(at + 12)));
    };
    // One run of points: the count lies at 24 and the points follow from 28. It is wrapped in a
    // list of one, so single and multiple polygons reach the sink by the same call.
    const auto polys = [&r, &sink](bool wide, PolyShape shape) {
        sink.poly({readPoints(r, 28, r.u32(24), wide)}, shape);
    };
    // Several runs of points: the number of polygons at 24, the total of points at 28, one 32-bit
    // size per polygon from 32, then all the points in one block. With two polygons of 3 and 4
    // points, the total is 7, the sizes lie at 32 and 36 and the points start at 40.
    const auto polyPolys = [&r, &sink](bool wide, PolyShape shape) {
        const std::uint32_t polygons = r.u32(24);
        checkPolygonCount(polygons);
        const std::uint32_t total = r.u32(28);
        // Called only for its check: the whole table of sizes has to fit in the record before a
        // vector of that length is allocated.
        r.bytes(32, std::int64_t(polygons) * 4);
        std::vector<std::uint32_t> sizes(polygons);
        // 64 bits wide, so that large 32-bit sizes cannot wrap round to a sum that happens to
        // equal the total.
        std::uint64_t sum = 0;
        for (std::uint32_t i = 0; i < polygons; ++i)
            sum += sizes[i] = r.u32(32 + 4 * std::int64_t(i));
        // The points are read by the total but cut up by the sizes, so the two have to agree.
        if (sum != total)
            refuse();
        sink.poly(splitPoints(readPoints(r, 32 + 4 * std::int64_t(polygons), total, wide), sizes),
                  shape);
    };
    switch (type) {
    // The records with 16 in their names share the layout of the others and differ only in passing
    // false for `wide`, which tells readPoints how the coordinates are stored.
    case emf::polyBezier: polys(true, PolyShape::Bezier); break;
    case emf::polygon: polys(true, PolyShape::Polygon); break;
    case emf::polyline: polys(true, PolyShape::Polyline); break;
    case emf::polyBezierTo: polys(true, PolyShape::BezierTo); break;
    case emf::polylineTo: polys(true, PolyShape::PolylineTo); break;
    case emf::polyBezier16: polys(false, PolyShape::Bezier); break;
    case emf::polygon16: polys(false, PolyShape::Polygon); break;
    case emf::polyline16: polys(false, PolyShape::Polyline); break;
    case emf::polyBezierTo16: polys(false, PolyShape::BezierTo); break;
    case emf::polylineTo16: polys(false, PolyShape::PolylineTo); break;
    case emf::polyPolyline: polyPolys(true, PolyShape::Polyline); break;
    case emf::polyPolygon: polyPolys(true, PolyShape::Polygon); break;
    case emf::polyPolyline16: polyPolys(false, PolyShape::Polyline); break;
    case emf::polyPolygon16: polyPolys(false, PolyShape::Polygon); break;
    case emf::setWindowExtEx: sink.setWindowExt(size(8)); break;
    case emf::setWindowOrgEx: sink.setWindowOrg(point(8)); break;
    case emf::setViewportExtEx: sink.setViewportExt(size(8)); break;
    case emf::setViewportOrgEx: sink.setViewportOrg(point(8)); break;
    case emf::scaleWindowExtEx:  // x numerator, x denominator, y numerator, y denominator
        sink.scaleWindowExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20));
        break;
    case emf::scaleViewportExtEx: sink.scaleViewportExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); break;
    case emf::setMapMode: sink.setMapMode(r.u32(8)); break;
    case emf::setWorldTransform: sink.setWorldTransform(readTransform(r, 8)); break;
    case emf::modifyWorldTransform: sink.modifyWorldTransform(readTransform(r, 8), r.u32(32)); break;
    case emf::setBkMode: sink.setBackgroundMode(r.u32(8)); break;
    case emf::setBkColor: sink.setBackgroundColour(r.colour(8)); break;
    case emf::setTextColor: sink.setTextColour(r.colour(8)); break;
    case emf::setTextAlign: sink.setTextAlign(r.u32(8)); break;
    case emf::setPolyFillMode: sink.setFillMode(r.u32(8)); break;
    case emf::saveDc: sink.saveState(); break;
    // Read as signed, because GDI takes a negative number as counting back from the current state.
    case emf::restoreDc: sink.restoreState(r.i32(8)); break;
    case emf::selectObject: sink.selectObject(r.u32(8)); break;
    case emf::deleteObject: sink.deleteObject(r.u32(8)); break;
    // The width is stored as a point, of which only x, at 16, counts; that is why the colour comes
    // at 24 and not at 20.
    case emf::createPen:
        sink.createObject(r.u32(8), PenSpec{r.u32(12), double(r.i32(16)), r.colour(24), false});
        break;
    // The pen proper starts at 28: style, width, brush style at 36, colour at 40.
    case emf::extCreatePen: {
        PenSpec pen{r.u32(28), double(r.u32(32)), r.colour(40), false};
        pen.geometric = (pen.style & emf::geometricPen) != 0;
        // A pen with a null brush leaves no mark. Replacing the whole style makes qtPen return
        // Qt::NoPen before it looks at width or dashes.
        if (r.u32(36) == gdi::nullBrush)
            pen.style = gdi::nullPen;
        sink.createObject(r.u32(8), pen);
        break;
    }
    case emf::createBrushIndirect:
        sink.createObject(r.u32(8), BrushSpec{r.u32(12), r.colour(16), r.u32(20)});
        break;
    case emf::createMonoBrush:
    case emf::createDibPatternBrushPt: sink.createObject(r.u32(8), patternBrush()); break;
    case emf::createPalette:
    case emf::createColorSpace:
    case emf::createColorSpaceW: sink.createObject(r.u32(8), OtherObject{}); break;
    case emf::extCreateFontIndirectW:
        // A LOGFONTW is 92 bytes: five 32-bit numbers, eight single bytes and 32 two-byte
        // characters for the face. With the 12 bytes before it that makes 104, checked as one
        // piece before readFont runs.
        r.bytes(0, 104);  // index and a whole LOGFONTW
        sink.createObject(r.u32(8), readFont(r, 12, true));
        break;
    case emf::moveToEx: sink.moveTo(point(8)); break;
    case emf::lineTo: sink.lineTo(point(8)); break;
    case emf::rectangle: sink.rectangle(box(8), QSizeF()); break;
    case emf::roundRect: sink.rectangle(box(8), size(24)); break;
    case emf::ellipse: sink.ellipse(box(8)); break;
    case emf::arc: sink.arc(ArcShape::Arc, box(8), point(24), point(32)); break;
    case emf::chord: sink.arc(ArcShape::Chord, box(8), point(24), point(32)); break;
    case emf::pie: sink.arc(ArcShape::Pie, box(8), point(24), point(32)); break;
    case emf::arcTo: sink.arc(ArcShape::ArcTo, box(8), point(24), point(32)); break;
    case emf::angleArc: sink.angleArc(point(8), r.u32(16), r.f32(20), r.f32(24)); break;
    case emf::beginPath: sink.beginPath(); break;
    case emf::endPath: sink.endPath(); break;
    case emf::closeFigure: sink.closeFigure(); break;
    case emf::abortPath: sink.abortPath(); break;
    case emf::fillPath: sink.fillPath(true, false); break;
    case emf::strokePath: sink.fillPath(false, true); break;
    case emf::strokeAndFillPath: sink.fillPath(true, true); break;
    case emf::setPixelV: sink.setPixel(point(8), r.colour(16)); break;
    // Here the values from 24 are x, y, width and height, unlike the corners that `box` reads. The
    // value at 40 is the raster operation, which tells the sink what to fill with.
    case emf::bitBlt:
        // Without a source bitmap, a block transfer is a fill with the brush or a constant.
        if (r.u32(88) == 0)
            sink.patternFill(QRectF(r.i32(24), r.i32(28), r.i32(32), r.i32(36)), r.u32(40));
        break;
    case emf::extTextOutA:
    case emf::extTextOutW: {
        // The text part starts at 36: reference point, characters, string offset, options,
        // then the rectangle unless the options say there is none.
        TextRun run;
        run.utf16 = type == emf::extTextOutW;
        run.at = point(36);
        const std::uint32_t characters = r.u32(44);
        const std::uint32_t stringAt = r.u32(48);
        run.options = r.u32(52);
        // The rectangle is read only when it is there; otherwise run.box keeps its default value.
        if (!(run.options & gdi::textNoRect))
            run.box = box(56);
        // Counted in 64 bits, so that doubling a large count cannot wrap. Five characters take 10
        // bytes in the W record and 5 in the A record.
        const std::int64_t length = std::int64_t(characters) * (run.utf16 ? 2 : 1);
        // The run only views the bytes and does not own them, so it must not outlive the data they
        // lie in.
        run.bytes = QByteArrayView(r.bytes(stringAt, length), length);
        sink.text(run);
        break;
    }
    default: break;  // bitmaps, regions, clipping, palettes, comments: not drawn
    }
}

}  // namespace brisolt::metafile
