/*
 * Estimates what a path would cost to rasterise and keeps each drawn shape within a fixed cap.
 * drawPath maps the path to device pixels and asks rasterWork for its cost over the area the
 * painter can reach. A shape within the cap goes straight to the painter. A dearer one is measured
 * again at falling resolutions until it fits, painted on a small transparent image and stretched
 * back over the same area. The tally records which way each shape went.
 */
#include "pictures/metafile/bounded_shape.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brisolt {
namespace {

// The part of the device the painter can still reach, in device pixels.
QRectF reachableArea(const QPainter& painter)
{
    QRectF area(0, 0, painter.device()->width(), painter.device()->height());
    // The clip's bounds come in logical coordinates, so they are mapped to device pixels before
    // they are intersected with the device.
    if (painter.hasClipping())
        area &= painter.worldTransform().mapRect(painter.clipBoundingRect());
    return area;
}

// From device pixels to the pixels of a coarser image of `area`.
QTransform intoCoarse(const QRectF& area, double scale)
{
    return QTransform::fromTranslate(-area.left(), -area.top()) * QTransform::fromScale(scale, scale);
}

}  // namespace

double rasterWork(const QPainterPath& devicePath, double penWidth, bool filled, const QRectF& area)
{
    const bool wide = penWidth > 1;
    const double spread = wide ? penWidth / 2 : 0;
    // The extra row gives a segment that ends exactly on the bottom edge a slot: with a height of
    // 10, its last row is 10 of 0 to 10.
    const int rows = int(std::ceil(std::max(0.0, area.height()))) + 1;
    // Cells each row gains, as differences from the row above, so that a segment costs the
    // same however many rows it spans.
    std::vector<double> rowChange(std::size_t(rows) + 1, 0.0);
    double cells = 0;
    const auto addSegment = [&](QPointF from, QPointF to) {
        if (from.y() > to.y())
            std::swap(from, to);
        const double top = std::max(from.y() - spread, area.top());
        const double bottom = std::min(to.y() + spread, area.bottom());
        if (top > bottom)
            return;
        // Only the length is capped to the area, not the position, so a segment beside the area
        // still counts and the estimate errs upwards.
        const double across = std::min(std::abs(to.x() - from.x()), area.width());
        const int first = int(top - area.top());
        const int last = int(bottom - area.top());
        const double spanned = last - first + 1;
        // A wide pen's outline runs down both sides of the segment, round its joins too.
        const double perRow = wide ? 2 * (across / spanned + 1) + 2 : across / spanned + 1;
        // A thin segment 30 pixels across over 10 rows adds 30 / 10 + 1 = 4 cells to each, 40 in
        // all.
        rowChange[std::size_t(first)] += perRow;
        rowChange[std::size_t(last) + 1] -= perRow;
        cells += perRow * spanned;
    };
    for (const QPolygonF& polygon : devicePath.toSubpathPolygons()) {
        for (qsizetype i = 1; i < polygon.size(); ++i)
            addSegment(polygon[i - 1], polygon[i]);
        // Filling closes an open subpath, so that edge costs work too; on a closed one it is a
        // segment of no length.
        if (filled && polygon.size() > 1)
            addSegment(polygon.back(), polygon.front());
    }
    double inRow = 0;
    double mostInRow = 1;
    for (int row = 0; row < rows; ++row) {
        inRow += rowChange[std::size_t(row)];
        mostInRow = std::max(mostInRow, inRow);
    }
    return cells * mostInRow;
}

void BoundedShapePainter::drawPath(const QPainterPath& path)
{
    ++tally_.shapes;
    const QPen pen = painter_.pen();
    const bool filled = painter_.brush().style() != Qt::NoBrush;
    const QTransform world = painter_.worldTransform();
    double penWidth = 0;
    // The root of the determinant is the mean scale: 2 across and 8 down widen the pen 4 times. A
    // cosmetic pen does not scale and counts as thin.
    if (pen.style() != Qt::NoPen && !pen.isCosmetic())
        penWidth = pen.widthF() * std::sqrt(std::abs(world.determinant()));
    const QRectF area = reachableArea(painter_);
    if (area.isEmpty())
        return;
    const QPainterPath devicePath = world.map(path);

    double work = rasterWork(devicePath, penWidth, filled, area);
    if (work <= largestWork) {
        tally_.largestWorkDrawn = std::max(tally_.largestWorkDrawn, work);
        painter_.drawPath(path);
        return;
    }

    // The work falls at least as fast as the resolution, in both directions.
    double scale = std::sqrt(largestWork / work);
    // The first guess may not be enough. About 2,000 upright edges over 1,000 rows cost 4e9, so
    // scale starts near 0.71; their work falls only with the rows, to 2.8e9, and one halving
    // brings it to 1.4e9.
    for (;;) {
        const QRectF scaledArea(0, 0, area.width() * scale, area.height() * scale);
        if (scaledArea.width() < 1 && scaledArea.height() < 1) {
            ++tally_.shapesLeftOut;
            return;
        }
        work = rasterWork(intoCoarse(area, scale).map(devicePath), penWidth * scale, filled, scaledArea);
        if (work <= largestWork)
            break;
        scale /= 2;
    }
    ++tally_.shapesDrawnCoarser;
    tally_.largestWorkDrawn = std::max(tally_.largestWorkDrawn, work);

    QImage coarse(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and what the shape leaves unpainted must let the
    // picture beneath show.
    coarse.fill(Qt::transparent);
    {
        QPainter onCoarse(&coarse);
        onCoarse.setPen(pen);
        onCoarse.setBrush(painter_.brush());
        onCoarse.setBackground(painter_.background());
        onCoarse.setBackgroundMode(painter_.backgroundMode());
        onCoarse.setWorldTransform(world * intoCoarse(area, scale));
        onCoarse.drawPath(path);
    }
    painter_.save();
    painter_.resetTransform();
    // The size is taken from the rounded-up image, so the magnification stays exact: 101 pixels at
    // scale 0.25 need 26 coarse ones, which cover 104.
    painter_.drawImage(QRectF(area.topLeft(), QSizeF(coarse.size()) / scale), coarse);
    painter_.restore();
}

}  // namespace brisolt
