#pragma once
// The tone ramp: a colour's lightness, and the five bands that pick a character for it.
#include "engine/interfaces.h"

#include <array>
#include <cstdint>
#include <string>

namespace brisolt {

// The highest lightness of bands 1 to 4, which rise strictly; band 5 runs up to 999.
struct Thresholds {
    std::int32_t band1Top;
    std::int32_t band2Top;
    std::int32_t band3Top;
    std::int32_t band4Top;
};
inline constexpr Thresholds defaultThresholds{60, 100, 140, 190};

// The five ramp fields, darkest band first.
using RampFields = std::array<const TextField*, 5>;

// The extended-precision sum of lightnessOf(), needed only where the exact sum ends in one half.
std::int32_t lightnessOfExactHalf(RgbColour colour);

// 0 (black) to 255 (white): 0.299 red + 0.587 green + 0.114 blue, summed in that order in
// 80-bit extended precision and rounded half to even. The top byte is ignored. The result is
// the same on every platform, whatever its long double. Inline: converting a picture calls it
// for every pixel.
inline std::int32_t lightnessOf(RgbColour colour)
{
    const unsigned red = (colour >> 16) & 0xFF;
    const unsigned green = (colour >> 8) & 0xFF;
    const unsigned blue = colour & 0xFF;
    // The extended sum lies within 1e-16 of the exact one, so it rounds the same way unless
    // the exact sum ends in exactly one half.
    const unsigned thousandths = 299 * red + 587 * green + 114 * blue;
    if (thousandths % 1000 == 500)
        return lightnessOfExactHalf(colour);
    return static_cast<std::int32_t>((thousandths + 500) / 1000);
}

// Reads all five ramp fields, then types the character of every band that holds the
// lightness: exactly one for 0..999, none above 999.
void typeToneCharacter(std::int32_t lightness, const Thresholds& levels, const RampFields& fields, TextView& view);

// The first code point of a UTF-8 text; an empty text counts as one blank.
char32_t firstCharacter(const std::string& utf8);

}  // namespace brisolt
