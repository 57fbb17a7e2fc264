/*
 * Draws one text run in the target's units. Only the anchor point and the font size go through
 * `full`; the painter itself gets just the escapement's turn, a shift to the anchor and `base`, so
 * a flipped or stretched logical space does not distort the letters. The run's box does go through
 * `full`, for both filling and clipping. Afterwards the current position may be moved, by mapping
 * the end of the text back to logical units.
 */
#include "pictures/metafile/text_drawing.h"

#include "pictures/metafile/text_decoding.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace brisolt::metafile {

namespace {

constexpr double smallestTextPixels = 1;     // smaller text is not drawn
constexpr double largestTextPixels = 4096;   // larger text is drawn this size
constexpr double defaultTextPixels = 12;     // for a font of height 0

std::optional<QFont> fontFor(const FontSpec& spec, const QTransform& full)
{
    QFont font;
    if (!spec.face.isEmpty())
        font.setFamily(spec.face);
    // Zero or negative means no preference; the upper limit is the heaviest weight QFont accepts.
    font.setWeight(spec.weight <= 0 ? QFont::Normal : QFont::Weight(std::min(spec.weight, 1000)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    // The length in the target of one logical unit down. Being a distance, it stays positive when
    // the y axis is flipped.
    const double unit = QLineF(full.map(QPointF(0, 0)), full.map(QPointF(0, 1))).length();
    double pixels = defaultTextPixels;
    // A negative height gives the character size directly: -12 at 2 pixels a unit is 24 pixels.
    if (spec.height < 0) {
        pixels = -spec.height * unit;
    } else if (spec.height > 0) {
        // A cell height counts the leading above the characters: measure how much.
        font.setPixelSize(100);
        const QFontMetricsF metrics(font);
        // If the 100-pixel probe has ascent plus descent of 125, a cell of 20 pixels needs a font
        // of 16. The floor of 1 prevents division by zero.
        pixels = spec.height * unit * 100 / std::max(1.0, metrics.ascent() + metrics.descent());
    }
    // Written as a negation so that NaN, which fails every comparison, also gives no font.
    if (!(pixels >= smallestTextPixels))
        return std::nullopt;
    // Capped before rounding, so that the result fits an int.
    font.setPixelSize(int(std::lround(std::min(pixels, largestTextPixels))));
    return font;
}

}  // namespace

void drawText(QPainter& painter, const QTransform& base, const QTransform& full, DeviceState& state,
              const TextRun& run)
{
    // Comes before the early return, so the box is filled even when the run has no characters or
    // its font is too small to draw.
    if (run.box && (run.options & gdi::textOpaque)) {
        painter.setWorldTransform(full * base);
        painter.fillRect(run.box->normalized(), state.backgroundColour);
    }
    const QString text = run.utf16 ? decodeUtf16(run.bytes) : decodeText(run.bytes, state.font.charSet);
    const std::optional<QFont> font = fontFor(state.font, full);
    if (text.isEmpty() || !font)
        return;

    painter.save();
    if (run.box && (run.options & gdi::textClipped)) {
        painter.setWorldTransform(full * base);
        painter.setClipRect(run.box->normalized(), Qt::IntersectClip);
    }
    const bool fromPosition = state.textAlign & gdi::textUpdatesPosition;
    const QPointF at = full.map(fromPosition ? state.position : run.at);
    QTransform turn;
    // Escapement is in tenths of a degree anticlockwise, while Qt turns clockwise with y down: 900
    // becomes -90, and the text reads upwards.
    turn.rotate(-(state.font.escapement / 10.0));
    // Qt applies these left to right. Turning after the shift would swing the anchor itself around
    // the origin.
    painter.setWorldTransform(turn * QTransform::fromTranslate(at.x(), at.y()) * base);
    painter.setFont(*font);
    const QFontMetricsF metrics(*font, painter.device());
    const double width = metrics.horizontalAdvance(text);
    double x = 0;
    double advance = width;
    // Tested before textRight, whose bit it contains. Centred text leaves the current position at
    // the anchor.
    if ((state.textAlign & gdi::textCentre) == gdi::textCentre) {
        x = -width / 2;
        advance = 0;
    } else if (state.textAlign & gdi::textRight) {
        x = -width;
        advance = -width;
    }
    // y is the baseline relative to the anchor. With ascent 9 and descent 3 it is 9 for top
    // alignment, 0 for baseline and -3 for bottom.
    double y = metrics.ascent();
    if ((state.textAlign & gdi::textBaseline) == gdi::textBaseline)
        y = 0;
    else if (state.textAlign & gdi::textBottom)
        y = -metrics.descent();
    if (state.opaque)
        painter.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
                         state.backgroundColour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(state.textColour);
    painter.drawText(QPointF(x, y), text);
    painter.restore();

    if (fromPosition) {
        bool invertible = false;
        const QTransform back = full.inverted(&invertible);
        // A text 30 wide from (100, 50) ends at (130, 50) in the target, which at a scale of 2 is
        // (65, 25) in logical units. If `full` cannot be inverted, the position stays put.
        if (invertible)
            state.position = back.map(at + turn.map(QPointF(advance, 0)));
    }
}

}  // namespace brisolt::metafile
