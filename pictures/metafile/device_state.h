#pragma once
// The state a metafile's records set as they play, before anything is drawn with it: the
// mapping from logical units to the target, colours and modes, the objects selected, the
// object table and the saved states.
#include "pictures/metafile/objects.h"
#include "pictures/metafile/record_sink.h"
#include "pictures/metafile/record_types.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

namespace brisolt::metafile {

// Where the picture lies, as its headers (and, for a plain WMF, the survey) tell.
struct Frame {
    bool enhanced;
    QRectF rect;
    bool isWindow;
    QSizeF pixelsPerMillimetre;
};

struct DeviceState {
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    bool hasWindowExt = false;
    QPointF viewportOrg;
    QSizeF viewportExt{1, 1};
    std::uint32_t mapMode = gdi::text;
    QTransform world;
    PenSpec pen;
    BrushSpec brush;
    FontSpec font;
    QColor textColour = Qt::black;
    QColor backgroundColour = Qt::white;
    bool opaque = true;
    std::uint32_t textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF position;
};

// Follows the records that set the state, ignoring values that could not be drawn with, and
// leaves the records that draw to the kind below it.
class DeviceStateSink : public RecordSink {
public:
    DeviceStateSink(const QRectF& target, const Frame& frame);

    void setWindowOrg(QPointF at) override { state_.windowOrg = at; }
    void offsetWindowOrg(QPointF by) override { state_.windowOrg += by; }
    void setWindowExt(QSizeF extent) override;
    void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) override;
    void setViewportOrg(QPointF at) override { state_.viewportOrg = at; }
    void setViewportExt(QSizeF extent) override;
    void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) override;
    void setMapMode(std::uint32_t mode) override;
    void setWorldTransform(const QTransform& transform) override;
    void modifyWorldTransform(const QTransform& transform, std::uint32_t mode) override;

    void setBackgroundMode(std::uint32_t mode) override;
    void setBackgroundColour(const QColor& colour) override { state_.backgroundColour = colour; }
    void setTextColour(const QColor& colour) override { state_.textColour = colour; }
    void setTextAlign(std::uint32_t align) override { state_.textAlign = align; }
    void setFillMode(std::uint32_t mode) override;
    void saveState() override;
    void restoreState(std::int32_t which) override;

    void createObject(std::optional<std::uint32_t> index, const ObjectSpec& object) override
    {
        objects_.create(index, object);
    }
    void selectObject(std::uint32_t index) override;
    void deleteObject(std::uint32_t index) override { objects_.remove(index); }

protected:
    DeviceState& state() { return state_; }
    const DeviceState& state() const { return state_; }
    // Logical units to the target's coordinates.
    QTransform toTarget() const;

private:
    // EMF: logical units (after the world transform) to pixels of the device it was made on.
    QTransform page() const;
    void selectStockObject(std::uint32_t which);

    const QRectF target_;
    const Frame frame_;
    DeviceState state_;
    std::vector<DeviceState> saved_;
    ObjectTable objects_;
};

}  // namespace brisolt::metafile
