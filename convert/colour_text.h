#pragma once
// The colour render without a window: the engine's render of a picture, with what it types
// going where the caller says instead of into a view.
#include "engine/interfaces.h"

#include <QImage>

#include <functional>
#include <utility>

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

// The progress of a producer that a writer walks several times, reported as one task: walk i
// of n covers the ith nth of it.
class WalkProgress {
public:
    WalkProgress(PixelProgress progress, int walks) : progress_(std::move(progress)), walks_(walks) {}
    // The progress of the walk starting now, told in its own pixels; none when nobody listens.
    PixelProgress nextWalk() const
    {
        const int walk = walksDone_++;
        if (!progress_)
            return {};
        return [this, walk](std::int64_t done, std::int64_t total) { progress_(walk * total + done, walks_ * total); };
    }

private:
    const PixelProgress progress_;
    const int walks_;
    mutable int walksDone_ = 0;
};

// The engine's colour render of the picture (32-bit RGB). progress: called now and then.
void colourRender(const QImage& picture, const ColourRenderSettings& settings, ColourTyping& typing,
                  const PixelProgress& progress = {});

}  // namespace brisolt
