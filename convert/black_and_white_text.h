#pragma once
// The black-and-white render's text without a window: the characters the render would type
// into an empty plain view, in the form the view keeps them.
#include "tone_ramp.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <functional>

namespace brisolt {

// Every pixel's lightness, row by row, with how often each value occurs.
struct LightnessMap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;
    std::array<std::int64_t, 256> counts{};
};

// rowDone(row) is called after each row, for a progress display.
LightnessMap lightnessMap(const QImage& picture, const std::function<void(int)>& rowDone = {});

// What the render types for each lightness, as given by the tone ramp's put() twice (a pixel
// is typed twice), with the text view keeping it as the plain view does.
std::array<QString, 256> typedTextOfLightness(const std::array<char32_t, 5>& ramp);

// The bytes of a text made of one piece per pixel and one after each row.
QByteArray joinPieces(const LightnessMap& map, const std::array<QByteArray, 256>& pieces, const QByteArray& rowEnd);

// The text file the window saves after a black-and-white render of the picture into an empty
// plain view (plainTextFileBytes of the view's text), byte for byte.
QByteArray blackAndWhiteTextFile(const LightnessMap& map, const std::array<char32_t, 5>& ramp);

// The same text in UTF-8 with "\n" line breaks, each piece passed through `escape`.
QByteArray blackAndWhiteUtf8(const LightnessMap& map, const std::array<char32_t, 5>& ramp,
                             const std::function<QByteArray(const QByteArray&)>& escape);

}  // namespace brisolt
