#pragma once
// The colour render without a window: the engine's render of a picture, with what it types
// going where the caller says instead of into a view.
#include "engine/interfaces.h"

#include <QImage>

#include <functional>

namespace brisolt {

// Takes the characters the colour render types, in order, each with the insertion colour in
// force; a line break is lineBreak.
class ColourTyping {
public:
    virtual ~ColourTyping() = default;
    virtual void type(RgbColour colour, char32_t character) = 0;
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

}  // namespace brisolt
