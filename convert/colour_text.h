#pragma once
// The colour render without a window: the engine's render of a picture, with what it types
// recorded as it would reach an empty colour view.
#include "interfaces.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <vector>

namespace brisolt {

struct ColouredCharacter {
    TColor colour;
    char32_t character;  // lineBreak for a line break
};

struct ColourRenderSettings {
    char32_t artCharacter;
    bool doubleWidth;
    int fontSize;
};

// What the colour render types for the picture, in order, each character with the insertion
// colour in force. progress(done, total) is called now and then with pixels done so far.
std::vector<ColouredCharacter> colourRender(const QImage& picture, const ColourRenderSettings& settings,
                                            const std::function<void(std::int64_t, std::int64_t)>& progress = {});

// The file the window saves from the colour view after rendering into an empty view
// (documentToRtf of its document), byte for byte.
QByteArray colourRtfFile(const std::vector<ColouredCharacter>& typed, int fontSize);

// The colour view's text as the window saves a plain text file (plainTextFileBytes).
QByteArray colourTextFile(const std::vector<ColouredCharacter>& typed);

}  // namespace brisolt
