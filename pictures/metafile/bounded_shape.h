#pragma once
// Painting one shape of a picture file with the rasteriser's work held under a cap.
//
// Qt's rasteriser keeps the cells of each pixel row in a list it walks for every cell it adds,
// so a shape whose edges cross many times in a row (a star of a few thousand points across a
// large picture) takes minutes, however few its points. A shape whose estimated work is beyond
// the cap is drawn at a lower resolution, just fine enough to stay under it, and scaled up
// into place: it shows blocky but whole, and loading never freezes on it.
#include <QPainterPath>
#include <QRectF>

#include <cstdint>

class QPainter;

namespace brisolt {

// The rasteriser's work for a path in device pixels, outlined by a pen `penWidth` pixels wide
// (0 for no outline or a one-pixel one) and filled or not, counting only what lies within
// `area`: the cells it visits times the most cells it keeps in one row. An upper estimate, in
// no particular unit.
double rasterWork(const QPainterPath& devicePath, double penWidth, bool filled, const QRectF& area);

class BoundedShapePainter {
public:
    // A few hundredths of a second of drawing on a slow machine.
    static constexpr double largestWork = 2e9;

    // What was drawn, for tests.
    struct Tally {
        std::int64_t shapes = 0;
        std::int64_t shapesDrawnCoarser = 0;
        std::int64_t shapesLeftOut = 0;  // too much work even at the coarsest resolution
        double largestWorkDrawn = 0;
    };

    explicit BoundedShapePainter(QPainter& painter) : painter_(painter) {}

    // Draws `path`, given in the painter's world coordinates, with the painter's pen, brush and
    // background, and leaves the painter's transform as it found it.
    void drawPath(const QPainterPath& path);

    const Tally& tally() const { return tally_; }

private:
    QPainter& painter_;
    Tally tally_;
};

}  // namespace brisolt
