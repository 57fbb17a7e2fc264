/*
 * Keeps the drawing state up to date as records play and derives from it the mapping to the
 * target. The setters drop values that would break a later division or overflow, so the mapping
 * can use the extents and world transform unchecked. Nothing is cached: toTarget works from the
 * state as it stands at the call, so the order of records matters. Selected objects are copied
 * into the state, and saving copies the state whole.
 */
#include "pictures/metafile/device_state.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace brisolt::metafile {

namespace {

// Saves beyond this depth are dropped, so a long run of save records cannot grow the stack without
// limit.
constexpr std::size_t deepestSavedState = 4096;

// Needs a `from` of non-zero width and height; a negative one mirrors that axis. From left 10,
// width 100 to left 0, width 50, the scale is 0.5 and the shift -5, so 10 lands on 0 and 110 on
// 50.
QTransform rectToRect(const QRectF& from, const QRectF& to)
{
    const double sx = to.width() / from.width();
    const double sy = to.height() / from.height();
    return QTransform(sx, 0, 0, sy, to.left() - from.left() * sx, to.top() - from.top() * sy);
}

// A transform the records may set: finite, invertible, and not so large that points overflow.
bool isUsable(const QTransform& t)
{
    const double parts[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (const double part : parts)
        if (!std::isfinite(part) || std::abs(part) > 1e9)
            return false;
    return t.determinant() != 0 && std::isfinite(t.determinant());
}

// Changes both sides or neither. A result of 0 is refused because extents are divided by later,
// and the upper bound keeps repeated scaling from running away.
void scale(QSizeF& extent, double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom == 0 || yDenom == 0)
        return;
    const QSizeF scaled(extent.width() * xNum / xDenom, extent.height() * yNum / yDenom);
    if (scaled.width() != 0 && scaled.height() != 0 && std::abs(scaled.width()) < 1e12
        && std::abs(scaled.height()) < 1e12)
        extent = scaled;
}

}  // namespace

DeviceStateSink::DeviceStateSink(const QRectF& target, const Frame& frame)
    : target_(target), frame_(frame)
{
    // The frame's rectangle serves as the first window, so that records can scale it before they
    // set one of their own.
    if (!frame.enhanced && frame.isWindow) {
        state_.windowOrg = frame.rect.topLeft();
        state_.windowExt = frame.rect.size();
        state_.hasWindowExt = true;
    }
}

void DeviceStateSink::setWindowExt(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0) {
        state_.windowExt = extent;
        state_.hasWindowExt = true;
    }
}

void DeviceStateSink::scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom)
{
    // Until a plain WMF has a window extent, toTarget uses the frame's size, so there is nothing
    // to scale. An EMF starts from its 1 by 1 default.
    if (state_.hasWindowExt || frame_.enhanced)
        scale(state_.windowExt, xNum, xDenom, yNum, yDenom);
}

void DeviceStateSink::setViewportExt(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0)
        state_.viewportExt = extent;
}

void DeviceStateSink::scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom)
{
    scale(state_.viewportExt, xNum, xDenom, yNum, yDenom);
}

void DeviceStateSink::setMapMode(std::uint32_t mode)
{
    // The range test relies on the mode constants being consecutive from text to anisotropic.
    if (mode >= gdi::text && mode <= gdi::anisotropic)
        state_.mapMode = mode;
}

void DeviceStateSink::setWorldTransform(const QTransform& transform)
{
    if (isUsable(transform))
        state_.world = transform;
}

void DeviceStateSink::modifyWorldTransform(const QTransform& transform, std::uint32_t mode)
{
    // GDI's matrices act on row vectors as Qt's do: "left" applies the new one first.
    if (mode == 1) {  // back to the identity, whatever the transform given
        state_.world = QTransform();
        return;
    }
    QTransform world;
    // With a world that doubles and a new transform that adds 10, mode 2 takes 5 to 30 and mode 3
    // takes it to 20.
    switch (mode) {
    case 2: world = transform * state_.world; break;
    case 3: world = state_.world * transform; break;
    case 4: world = transform; break;
    default: return;
    }
    // The product is tested as well, since two usable transforms can multiply to one that is too
    // large.
    if (isUsable(transform) && isUsable(world))
        state_.world = world;
}

void DeviceStateSink::setBackgroundMode(std::uint32_t mode)
{
    if (mode == gdi::transparent || mode == gdi::opaque)
        state_.opaque = mode == gdi::opaque;
}

void DeviceStateSink::setFillMode(std::uint32_t mode)
{
    if (mode == gdi::alternate || mode == gdi::winding)
        state_.fillRule = mode == gdi::winding ? Qt::WindingFill : Qt::OddEvenFill;
}

void DeviceStateSink::saveState()
{
    if (saved_.size() < deepestSavedState)
        saved_.push_back(state_);
}

void DeviceStateSink::restoreState(std::int32_t which)
{
    // Negative: that many states back; positive: the n-th state saved.
    const std::int64_t keep = which < 0 ? std::int64_t(saved_.size()) + which : std::int64_t(which) - 1;
    if (which == 0 || keep < 0 || keep >= std::int64_t(saved_.size()))
        return;
    // The state is copied before its entry is cut off, together with all saved after it. With
    // three saved, -1 restores the third and keeps two; 1 restores the first and empties the
    // stack.
    state_ = saved_[std::size_t(keep)];
    saved_.resize(std::size_t(keep));
}

void DeviceStateSink::selectObject(std::uint32_t index)
{
    if (index & emf::stockObject) {
        selectStockObject(index & ~emf::stockObject);
        return;
    }
    const ObjectSpec* object = objects_.find(index);
    if (!object)
        return;
    // The state takes a copy, so deleting the object later or reusing its index does not change
    // what is selected.
    if (const auto* pen = std::get_if<PenSpec>(object))
        state_.pen = *pen;
    else if (const auto* brush = std::get_if<BrushSpec>(object))
        state_.brush = *brush;
    else if (const auto* font = std::get_if<FontSpec>(object))
        state_.font = *font;
}

QTransform DeviceStateSink::toTarget() const
{
    // A plain WMF maps its window straight onto the target; map mode, viewport and world transform
    // play no part. Without an extent of its own, the window is the frame's rectangle moved by the
    // window origin.
    if (!frame_.enhanced) {
        const QRectF window = state_.hasWindowExt ? QRectF(state_.windowOrg, state_.windowExt)
                                                  : frame_.rect.translated(state_.windowOrg);
        return rectToRect(window, target_);
    }
    // Applied from left to right: world transform, then page to device pixels, then the frame onto
    // the target.
    return state_.world * page() * rectToRect(frame_.rect, target_);
}

QTransform DeviceStateSink::page() const
{
    double sx = 1;
    double sy = 1;
    const auto fixed = [&](double millimetresPerUnit) {
        sx = frame_.pixelsPerMillimetre.width() * millimetresPerUnit;
        // These modes count y upwards while device pixels count downwards, hence the minus. At 4
        // pixels a millimetre, a loMetric unit gives 0.4 across and -0.4 down.
        sy = -frame_.pixelsPerMillimetre.height() * millimetresPerUnit;
    };
    switch (state_.mapMode) {
    case gdi::loMetric: fixed(0.1); break;
    case gdi::hiMetric: fixed(0.01); break;
    case gdi::loEnglish: fixed(0.254); break;
    case gdi::hiEnglish: fixed(0.0254); break;
    case gdi::twips: fixed(25.4 / 1440); break;
    case gdi::isotropic:
    case gdi::anisotropic:
        // The window extent is never 0 here: it starts at 1 by 1 and the setters refuse zeros.
        sx = state_.viewportExt.width() / state_.windowExt.width();
        sy = state_.viewportExt.height() / state_.windowExt.height();
        if (state_.mapMode == gdi::isotropic) {
            // Takes the smaller scale for both axes but keeps each one's direction: 3 and -2
            // become 2 and -2.
            const double both = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(both, sx);
            sy = std::copysign(both, sy);
        }
        break;
    default: break;
    }
    // The shift puts the window origin on the viewport origin: with origins 10 and 50 and a scale
    // of 2 it is 30, and 10 maps to 50.
    return QTransform(sx, 0, 0, sy, state_.viewportOrg.x() - state_.windowOrg.x() * sx,
                      state_.viewportOrg.y() - state_.windowOrg.y() * sy);
}

void DeviceStateSink::selectStockObject(std::uint32_t which)
{
    // Each number replaces just the brush, the pen or the font; one without a case leaves the
    // selection as it was.
    switch (which) {
    case 0: state_.brush = BrushSpec{gdi::solidBrush, Qt::white, 0}; break;
    case 1: state_.brush = BrushSpec{gdi::solidBrush, QColor(192, 192, 192), 0}; break;
    case 2: state_.brush = BrushSpec{gdi::solidBrush, QColor(128, 128, 128), 0}; break;
    case 3: state_.brush = BrushSpec{gdi::solidBrush, QColor(64, 64, 64), 0}; break;
    case 4: state_.brush = BrushSpec{gdi::solidBrush, Qt::black, 0}; break;
    case 5: state_.brush = BrushSpec{gdi::nullBrush, Qt::black, 0}; break;
    case 6: state_.pen = PenSpec{0, 0, Qt::white, false}; break;
    case 7: state_.pen = PenSpec{0, 0, Qt::black, false}; break;
    case 8: state_.pen = PenSpec{gdi::nullPen, 0, Qt::black, false}; break;
    case 10:
    case 11:
    // Starting from a fresh FontSpec keeps traits of the font selected before from carrying over.
    case 16: state_.font = FontSpec{}; state_.font.face = QStringLiteral("monospace"); break;
    case 12:
    case 13:
    case 14:
    case 17: state_.font = FontSpec{}; break;
    default: break;
    }
}

}  // namespace brisolt::metafile
