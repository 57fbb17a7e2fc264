/*
 * Draws decoded records with a QPainter. Shapes arrive in logical units, are mapped by toTarget()
 * into the target's units, and reach the screen through `base_`, the transform the painter had at
 * the start. Between beginPath and the end of the path, lines and shapes are collected in `path_`
 * instead of being drawn, while text and direct fills are dropped. The current position is kept in
 * logical units, so a later change of mapping applies to it.
 */
#include "pictures/metafile/player.h"

#include "pictures/metafile/text_drawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brisolt::metafile {

namespace {

// The square root of the area scale gives one factor for pen widths: stretching by 2 across and 8
// down gives 4. The absolute value covers mirrored mappings, whose determinant is negative.
double scaleOf(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

}  // namespace

// The painter's transform is taken once, here, so the caller has to set its own before creating
// the player.
Player::Player(QPainter& painter, const QRectF& target, const Frame& frame)
    : DeviceStateSink(target, frame), painter_(painter), shapes_(painter), base_(painter.worldTransform())
{
}

void Player::beginPath()
{
    path_ = QPainterPath();
    inPath_ = true;
}

void Player::closeFigure()
{
    if (inPath_)
        path_.closeSubpath();
}

void Player::abortPath()
{
    path_ = QPainterPath();
    inPath_ = false;
}

// The path was mapped to the target's units as it was collected, so only `base_` is set; applying
// toTarget() again would map it twice. The path is emptied afterwards, so a second call has
// nothing left to draw.
void Player::fillPath(bool fill, bool stroke)
{
    inPath_ = false;
    path_.setFillRule(state().fillRule);
    painter_.setWorldTransform(base_);
    setBackground();
    painter_.setPen(stroke ? qtPen(state().pen, scaleOf(toTarget())) : QPen(Qt::NoPen));
    painter_.setBrush(fill ? qtBrush(state().brush) : QBrush(Qt::NoBrush));
    shapes_.drawPath(path_);
    path_ = QPainterPath();
}

void Player::moveTo(QPointF at)
{
    state().position = at;
    // Mapped at once, so a mapping changed later in the path leaves this point where it is.
    if (inPath_)
        path_.moveTo(toTarget().map(at));
}

void Player::lineTo(QPointF at)
{
    QPainterPath line(state().position);
    line.lineTo(at);
    state().position = at;
    drawFigure(line);
}

void Player::rectangle(const QRectF& box, QSizeF corner)
{
    QPainterPath path;
    if (corner.isNull())
        path.addRect(box.normalized());
    else
        path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                            std::abs(corner.height()) / 2);
    drawShape(path);
}

void Player::ellipse(const QRectF& box)
{
    QPainterPath path;
    path.addEllipse(box.normalized());
    drawShape(path);
}

void Player::arc(ArcShape shape, const QRectF& given, QPointF start, QPointF end)
{
    // The arc runs anticlockwise as seen, from where the ray from the centre to `start`
    // crosses the ellipse to where the ray to `end` does. Qt's angles are those of the
    // ellipse's parameter, so each ray's angle is converted.
    const QRectF box = given.normalized();
    const QPointF centre = box.center();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    // Scaling by rx and ry turns the ellipse into a circle, and y is negated because it grows
    // downwards. With rx 2 and ry 1, a point 2 right of and 1 above the centre gives 45 degrees,
    // though its ray rises only about 27.
    const auto angleOf = [&](QPointF at) {
        return std::atan2(-(at.y() - centre.y()) * rx, (at.x() - centre.x()) * ry) * 180 / std::numbers::pi;
    };
    const double from = angleOf(start);
    double sweep = angleOf(end) - from;
    // Brings the sweep into the range above 0 and up to 360: from 90 to 0 gives -90, hence 270.
    // Equal angles give a full turn.
    if (sweep <= 0)
        sweep += 360;
    if (toTarget().determinant() < 0)  // the picture is mirrored: anticlockwise in it is clockwise
        sweep -= 360;
    // Only a full turn in a mirrored picture ends up at 0, and it has to stay a full turn.
    if (sweep == 0)
        sweep = -360;

    QPainterPath path;
    switch (shape) {
    case ArcShape::Pie: path.moveTo(centre); break;
    // QPainterPath::arcTo joins the current point to the start of the arc with a line, which gives
    // the pie its first side and ArcTo its lead-in. The other shapes start on the arc itself, so
    // they get no such line.
    case ArcShape::ArcTo: path.moveTo(state().position); break;
    default: path.arcMoveTo(box, from); break;
    }
    path.arcTo(box, from, sweep);
    if (shape == ArcShape::ArcTo) {
        state().position = path.currentPosition();
        drawFigure(path);
    } else if (shape == ArcShape::Arc) {
        drawFigure(path);
    } else {
        path.closeSubpath();
        drawShape(path);
    }
}

void Player::angleArc(QPointF centre, double radius, double startAngle, double sweepAngle)
{
    // The angles come as raw floats from the file, and std::clamp would let a NaN through.
    if (!std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return;
    QPainterPath path(state().position);
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
               startAngle, std::clamp(sweepAngle, -360.0, 360.0));
    state().position = path.currentPosition();
    drawFigure(path);
}

void Player::poly(const std::vector<QPolygonF>& polygons, PolyShape shape)
{
    // All the polygons go into one path, so that the fill rule works across them and an inner one
    // can cut a hole.
    QPainterPath path;
    path.setFillRule(state().fillRule);
    for (const QPolygonF& points : polygons) {
        // The cases below take the first or last point without checking.
        if (points.isEmpty())
            continue;
        switch (shape) {
        case PolyShape::Polyline: path.addPolygon(points); break;
        case PolyShape::Polygon:
            path.addPolygon(points);
            path.closeSubpath();
            break;
        case PolyShape::PolylineTo:
            path.moveTo(state().position);
            for (const QPointF& at : points)
                path.lineTo(at);
            state().position = points.back();
            break;
        case PolyShape::Bezier:
        case PolyShape::BezierTo: {
            qsizetype next = 0;
            if (shape == PolyShape::Bezier)
                path.moveTo(points[next++]);
            else
                path.moveTo(state().position);
            // Takes whole groups of three and ignores leftovers. Bezier spends its first point on
            // the start, so 7 points make two curves; BezierTo starts at the current position and
            // needs 6.
            for (; next + 3 <= points.size(); next += 3)
                path.cubicTo(points[next], points[next + 1], points[next + 2]);
            // `next` is still 0 when there were too few points for a curve, and then the position
            // stays.
            if (shape == PolyShape::BezierTo && next > 0)
                state().position = points[next - 1];
            break;
        }
        }
    }
    if (shape == PolyShape::Polygon)
        drawShape(path);
    else
        drawFigure(path);
}

void Player::text(const TextRun& run)
{
    if (inPath_)
        return;
    drawText(painter_, base_, toTarget(), state(), run);
}

void Player::patternFill(const QRectF& box, std::uint32_t operation)
{
    QBrush brush = qtBrush(state().brush);
    if (operation == gdi::blackness)
        brush = QBrush(Qt::black);
    else if (operation == gdi::whiteness)
        brush = QBrush(Qt::white);
    else if (operation != gdi::patCopy)
        return;
    if (inPath_)
        return;
    // Unlike the shapes, the box is left in logical units and the painter does the mapping, so the
    // fill follows a rotation or shear.
    painter_.setWorldTransform(toTarget() * base_);
    setBackground();
    painter_.fillRect(box.normalized(), brush);
}

void Player::setPixel(QPointF at, const QColor& colour)
{
    if (inPath_)
        return;
    QRectF pixel = toTarget().mapRect(QRectF(at, QSizeF(1, 1)));
    // A logical unit may be far smaller than a pixel of the target; at a scale of 0.25 the dot is
    // widened to 1 by 1 so that it still shows.
    pixel.setSize(pixel.size().expandedTo(QSizeF(1, 1)));
    painter_.setWorldTransform(base_);
    painter_.fillRect(pixel, colour);
}

// Qt paints the gaps of dashed lines and hatches with this colour in opaque mode, so it is set
// before each use of the pen or brush.
void Player::setBackground()
{
    painter_.setBackgroundMode(state().opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(state().backgroundColour);
}

void Player::draw(const QPainterPath& logical, bool closed)
{
    const QTransform full = toTarget();
    if (inPath_) {
        const QPainterPath mapped = full.map(logical);
        // Lines that start where the path being built ends carry on its figure.
        if (!closed && path_.elementCount() > 0 && mapped.elementCount() > 0
            && QPointF(mapped.elementAt(0)) == path_.currentPosition())
            path_.connectPath(mapped);
        else
            path_.addPath(mapped);
        return;
    }
    painter_.setWorldTransform(base_);
    setBackground();
    // The painter's transform leaves out the mapping, so the pen's width is scaled here instead.
    painter_.setPen(qtPen(state().pen, scaleOf(full)));
    painter_.setBrush(closed ? qtBrush(state().brush) : QBrush(Qt::NoBrush));
    shapes_.drawPath(full.map(logical));
}

}  // namespace brisolt::metafile
