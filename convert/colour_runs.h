#pragma once
// The colour render's text as styled runs, rendered afresh at every walk: the converter writes
// the colour view's files while it renders, holding no view document. A render costs far less
// than writing what it types, so rendering once per walk is cheaper than keeping its text.
#include "convert/colour_text.h"
#include "documents/styled_runs.h"

#include <QImage>

namespace brisolt {

// Runs in the colour view's look (colourViewFormat) at the render's font size, each in its
// pixels' colour, as the window's view holds them after the render; each row starts with a
// paragraph break in its first pixel's colour.
class RenderedColourRuns : public StyledRuns {
public:
    // picture: 32-bit RGB, kept by reference. walks: how many times the writer walks the runs
    // (walkFormats() renders nothing); progress covers them all as one render.
    RenderedColourRuns(const QImage& picture, const ColourRenderSettings& settings, const PixelProgress& progress,
                       int walks);
    Face defaultFace() const override;
    void walk(StyledRunSink& sink) const override;
    // Each pixel's format, rows from the top, pixels from the left: the render types every
    // pixel in its colour in that order, starting each row with a break in its first pixel's.
    void walkFormats(RunFormatSink& sink) const override;

private:
    const QImage& picture_;
    const ColourRenderSettings settings_;
    const WalkProgress progress_;
};

}  // namespace brisolt
