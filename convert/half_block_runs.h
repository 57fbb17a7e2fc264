#pragma once
// Twice the detail of a character a pixel: each text row holds two picture rows, each cell an
// upper half block "▀" in its upper pixel's colour on a background of its lower pixel's. A
// monospace cell, about twice as tall as it is wide, so draws two square pixels.
#include "convert/colour_text.h"
#include "documents/styled_runs.h"

#include <QImage>

namespace brisolt {

inline constexpr char16_t upperHalfBlock = u'\u2580';

// The half blocks of a picture as styled runs, in halfBlockFormat(fontSize). Rows are separated
// by paragraph breaks in that look, without colours, with none before the first or after the
// last. An odd picture's last row
// has no pixel below it: its cells have no background. Cells alike in both colours are one run.
class RenderedHalfBlockRuns : public StyledRuns {
public:
    // picture: 32-bit RGB, kept by reference. doubleWidth: two cells a pixel. progress: called now
    // and then in every walk, of all the walks (`walks`) as one.
    RenderedHalfBlockRuns(const QImage& picture, bool doubleWidth, int fontSize, const PixelProgress& progress,
                          int walks);
    Face defaultFace() const override;
    void walk(StyledRunSink& sink) const override;
    // Each cell's colours, a text row at a time, in the order walk() hands them on.
    void walkFormats(RunFormatSink& sink) const override;

private:
    const QImage& picture_;
    const bool doubleWidth_;
    const RunFormat look_;
    const WalkProgress progress_;
};

// The half blocks' look: a monospace face whose block elements fill its line (DejaVu Sans Mono,
// on every Debian desktop), so that rows meet with no gap of page between them.
RunFormat halfBlockFormat(int fontSize);

}  // namespace brisolt
