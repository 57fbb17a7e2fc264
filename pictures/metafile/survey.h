#pragma once
// What read() learns by walking the records before anything is drawn.
#include "pictures/metafile/record_sink.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <optional>

namespace brisolt::metafile {

// Whether anything is drawn, the window extent a plain WMF sets first, and the box its drawing
// covers; it also holds the total to the cap, refusing a file with more points and characters.
class Survey final : public RecordSink {
public:
    bool drawn = false;
    std::optional<QSizeF> firstWindowExt;
    // Holds (0, 0) and every point drawn at, after the window origin then in force.
    double left = 0, top = 0, right = 0, bottom = 0;

    void setWindowOrg(QPointF at) override { origin_ = at; }
    void offsetWindowOrg(QPointF by) override { origin_ += by; }
    void setWindowExt(QSizeF extent) override;
    void fillPath(bool, bool) override { drawn = true; }
    void moveTo(QPointF at) override { position_ = at; }
    void lineTo(QPointF at) override;
    void rectangle(const QRectF& box, QSizeF) override { mark(box); }
    void ellipse(const QRectF& box) override { mark(box); }
    void arc(ArcShape shape, const QRectF& box, QPointF, QPointF) override;
    void angleArc(QPointF centre, double, double, double) override { mark(centre); }
    void poly(const std::vector<QPolygonF>& polygons, PolyShape shape) override;
    void text(const TextRun& run) override;
    void patternFill(const QRectF& box, std::uint32_t) override { mark(box); }
    void setPixel(QPointF at, const QColor&) override { mark(at); }

private:
    void count(std::int64_t points);
    void mark(QPointF at);
    void mark(const QRectF& box)
    {
        mark(box.topLeft());
        mark(box.bottomRight());
    }

    QPointF origin_;
    QPointF position_;
    std::int64_t points_ = 0;
};

}  // namespace brisolt::metafile
