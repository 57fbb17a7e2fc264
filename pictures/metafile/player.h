#pragma once
// Playing a metafile's records onto a painter.
#include "pictures/metafile/bounded_shape.h"
#include "pictures/metafile/device_state.h"

#include <QPainterPath>
#include <QTransform>

class QPainter;

namespace brisolt::metafile {

// Plays the records onto a painter. Every figure is mapped into the target's units when its
// record comes: a path keeps the transform each of its points was given under, text stays
// upright, and pen widths are in pixels.
class Player final : public DeviceStateSink {
public:
    Player(QPainter& painter, const QRectF& target, const Frame& frame);

    void beginPath() override;
    void endPath() override { inPath_ = false; }
    void closeFigure() override;
    void abortPath() override;
    void fillPath(bool fill, bool stroke) override;

    void moveTo(QPointF at) override;
    void lineTo(QPointF at) override;
    void rectangle(const QRectF& box, QSizeF corner) override;
    void ellipse(const QRectF& box) override;
    void arc(ArcShape shape, const QRectF& given, QPointF start, QPointF end) override;
    void angleArc(QPointF centre, double radius, double startAngle, double sweepAngle) override;
    void poly(const std::vector<QPolygonF>& polygons, PolyShape shape) override;
    void text(const TextRun& run) override;
    void patternFill(const QRectF& box, std::uint32_t operation) override;
    void setPixel(QPointF at, const QColor& colour) override;

    const BoundedShapePainter::Tally& shapes() const { return shapes_.tally(); }

private:
    void setBackground();
    // A closed shape: outlined with the pen and filled with the brush.
    void drawShape(const QPainterPath& path) { draw(path, true); }
    // Lines: the pen only.
    void drawFigure(const QPainterPath& path) { draw(path, false); }
    void draw(const QPainterPath& logical, bool closed);

    QPainter& painter_;
    BoundedShapePainter shapes_;
    const QTransform base_;  // the caller's transform, kept under everything drawn
    bool inPath_ = false;
    QPainterPath path_;  // in the target's coordinates
};

}  // namespace brisolt::metafile
