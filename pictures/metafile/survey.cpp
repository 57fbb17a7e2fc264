/*
 * Measures a metafile's drawing by taking the calls a player would take, without painting. Shapes
 * widen one box, while points and text bytes add to one running total. Records must arrive in file
 * order, because the window origin and current position carry over between them.
 */
#include "pictures/metafile/survey.h"

#include "pictures/metafile/byte_reader.h"
#include "pictures/metafile/limits.h"

#include <algorithm>

namespace brisolt::metafile {

void Survey::setWindowExt(QSizeF extent)
{
    // Only the first extent with both sides nonzero is kept; later ones change nothing.
    if (!firstWindowExt && extent.width() != 0 && extent.height() != 0)
        firstWindowExt = extent;
}

void Survey::lineTo(QPointF at)
{
    mark(position_);
    mark(at);
    position_ = at;
}

void Survey::arc(ArcShape shape, const QRectF& box, QPointF, QPointF)
{
    if (shape == ArcShape::ArcTo)
        mark(position_);
    mark(box);
}

void Survey::poly(const std::vector<QPolygonF>& polygons, PolyShape shape)
{
    for (const QPolygonF& polygon : polygons) {
        count(polygon.size());
        for (const QPointF& at : polygon)
            mark(at);
    }
    // These shapes start at the current position, which must be marked before it moves to their
    // last point.
    if ((shape == PolyShape::PolylineTo || shape == PolyShape::BezierTo) && !polygons[0].isEmpty()) {
        mark(position_);
        position_ = polygons[0].back();
    }
}

void Survey::text(const TextRun& run)
{
    count(run.bytes.size());
    mark(run.at);
}

void Survey::count(std::int64_t points)
{
    points_ += points;
    if (points_ > largestPointCount)
        refuse();
}

void Survey::mark(QPointF at)
{
    drawn = true;
    // With the origin at (100, 50), a point at (130, 40) counts as (30, -10), pushing right to 30
    // and top to -10.
    at -= origin_;
    left = std::min(left, at.x());
    right = std::max(right, at.x());
    top = std::min(top, at.y());
    bottom = std::max(bottom, at.y());
}

}  // namespace brisolt::metafile
