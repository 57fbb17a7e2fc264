#pragma once
// The colour render without a window: the engine's render of a picture, with what it types
// going where the caller says instead of into a view.
#include "engine/interfaces.h"
#include "formats/coloured_runs.h"

#include <QByteArray>
#include <QImage>

#include <functional>

namespace brisolt {

// Takes the characters the colour render types, in order, each with the insertion colour in
// force; a line break is lineBreak.
class ColourTyping {
public:
    virtual ~ColourTyping() = default;
    virtual void type(TColor colour, char32_t character) = 0;
};

struct ColourRenderSettings {
    char32_t artCharacter;
    bool doubleWidth;
    int fontSize;
};

// Pixels done so far, of all there are.
using PixelProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// The engine's colour render of the picture (32-bit RGB). progress: called now and then.
void colourRender(const QImage& picture, const ColourRenderSettings& settings, ColourTyping& typing,
                  const PixelProgress& progress = {});

// What the render types, in the runs the colour view's adapter would insert.
ColouredRuns colourRuns(const QImage& picture, const ColourRenderSettings& settings, const PixelProgress& progress = {});

// The file the window saves from the colour view after rendering into an empty view
// (documentToRtf of its document), byte for byte.
QByteArray colourRtfFile(const ColouredRuns& runs, int fontSize);

// The colour view's text as the window saves a plain text file (plainTextFileBytes).
QByteArray colourTextFile(const ColouredRuns& runs);

}  // namespace brisolt
