#pragma once
// What the decoders hand on: each record of a metafile decoded, in logical units.
#include "pictures/metafile/objects.h"

#include <QByteArrayView>
#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

namespace brisolt::metafile {

enum class ArcShape { Arc, Chord, Pie, ArcTo };
enum class PolyShape { Polyline, PolylineTo, Polygon, Bezier, BezierTo };

struct TextRun {
    QPointF at;
    QByteArrayView bytes;  // in the font's character set, or UTF-16LE
    bool utf16 = false;
    std::uint32_t options = 0;
    std::optional<QRectF> box;
};

// Receives each record of a metafile decoded, in logical units. The survey that read() runs and
// the player that draw() runs are its two kinds.
class RecordSink {
public:
    virtual ~RecordSink() = default;

    virtual void setWindowOrg(QPointF) {}
    virtual void offsetWindowOrg(QPointF) {}
    virtual void setWindowExt(QSizeF) {}
    virtual void scaleWindowExt(double, double, double, double) {}
    virtual void setViewportOrg(QPointF) {}
    virtual void setViewportExt(QSizeF) {}
    virtual void scaleViewportExt(double, double, double, double) {}
    virtual void setMapMode(std::uint32_t) {}
    virtual void setWorldTransform(const QTransform&) {}
    virtual void modifyWorldTransform(const QTransform&, std::uint32_t) {}

    virtual void setBackgroundMode(std::uint32_t) {}
    virtual void setBackgroundColour(const QColor&) {}
    virtual void setTextColour(const QColor&) {}
    virtual void setTextAlign(std::uint32_t) {}
    virtual void setFillMode(std::uint32_t) {}
    virtual void saveState() {}
    virtual void restoreState(std::int32_t) {}

    // Without an index (WMF), an object takes the lowest free slot.
    virtual void createObject(std::optional<std::uint32_t>, const ObjectSpec&) {}
    virtual void selectObject(std::uint32_t) {}
    virtual void deleteObject(std::uint32_t) {}

    virtual void beginPath() {}
    virtual void endPath() {}
    virtual void closeFigure() {}
    virtual void abortPath() {}
    virtual void fillPath(bool fill, bool stroke) = 0;

    virtual void moveTo(QPointF) = 0;
    virtual void lineTo(QPointF) = 0;
    // A corner of (0, 0) is a plain rectangle.
    virtual void rectangle(const QRectF& box, QSizeF corner) = 0;
    virtual void ellipse(const QRectF& box) = 0;
    virtual void arc(ArcShape shape, const QRectF& box, QPointF start, QPointF end) = 0;
    virtual void angleArc(QPointF centre, double radius, double startAngle, double sweepAngle) = 0;
    virtual void poly(const std::vector<QPolygonF>& polygons, PolyShape shape) = 0;
    virtual void text(const TextRun& run) = 0;
    virtual void patternFill(const QRectF& box, std::uint32_t rasterOperation) = 0;
    virtual void setPixel(QPointF at, const QColor& colour) = 0;
};

}  // namespace brisolt::metafile
