#include "engine/tone_ramp.h"

namespace brisolt {
namespace {

#ifndef __SIZEOF_INT128__
#error "The lightness emulation needs a 128-bit integer type"
#endif
using Wide = unsigned __int128;

// The weights as extended values: 64-bit significands of the nearest extended numbers to
// 0.299 (times 2^-65), 0.587 (times 2^-64) and 0.114 (times 2^-67).
constexpr std::uint64_t redSignificand = 0x9916872b020c49baULL;
constexpr std::uint64_t greenSignificand = 0x9645a1cac083126fULL;
constexpr std::uint64_t blueSignificand = 0xe978d4fdf3b645a2ULL;

// Every value of the computation is a multiple of 2^-67 below 256, so it is held exactly as
// an integer count of 2^-67 units; rounding to 64 significant bits only clears low bits.
constexpr int fractionBits = 67;

int bitLength(Wide v)
{
    int bits = 0;
    while (v != 0) {
        v >>= 1;
        ++bits;
    }
    return bits;
}

// Rounds to 64 significant bits, half to even, as every extended operation does.
Wide roundToExtended(Wide v)
{
    const int excess = bitLength(v) - 64;
    if (excess <= 0)
        return v;
    const Wide unit = Wide{1} << excess;
    const Wide remainder = v & (unit - 1);
    Wide kept = v >> excess;
    const Wide half = unit >> 1;
    if (remainder > half || (remainder == half && (kept & 1) != 0))
        ++kept;
    return kept << excess;
}

// The extended computation, bit for bit. Only needed where the exact sum ends in one half.
std::int32_t extendedLightness(unsigned red, unsigned green, unsigned blue)
{
    const Wide a = roundToExtended(Wide{red} * redSignificand << 2);
    const Wide b = roundToExtended(Wide{green} * greenSignificand << 3);
    const Wide s = roundToExtended(a + b);
    const Wide c = roundToExtended(Wide{blue} * blueSignificand);
    const Wide sum = roundToExtended(s + c);

    std::int32_t whole = static_cast<std::int32_t>(sum >> fractionBits);
    const Wide fraction = sum & ((Wide{1} << fractionBits) - 1);
    const Wide half = Wide{1} << (fractionBits - 1);
    if (fraction > half || (fraction == half && (whole & 1) != 0))
        ++whole;
    return whole;
}

}  // namespace

std::int32_t lightnessOfExactHalf(RgbColour colour)
{
    return extendedLightness((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

void typeToneCharacter(std::int32_t lightness, const Thresholds& levels, const RampFields& fields, TextView& view)
{
    std::array<char32_t, 5> chars{};
    for (std::size_t band = 0; band < chars.size(); ++band)
        chars[band] = fields[band]->firstCharacter();

    const std::int32_t L = lightness;
    if (L <= levels.band1Top)
        view.typeChar(chars[0]);
    if (levels.band1Top < L && L <= levels.band2Top)
        view.typeChar(chars[1]);
    if (levels.band2Top < L && L <= levels.band3Top)
        view.typeChar(chars[2]);
    if (levels.band3Top < L && L <= levels.band4Top)
        view.typeChar(chars[3]);
    if (levels.band4Top < L && L <= 999)
        view.typeChar(chars[4]);
}

char32_t TextField::firstCharacter() const
{
    return brisolt::firstCharacter(text());
}

char32_t firstCharacter(const std::string& utf8)
{
    if (utf8.empty())
        return U' ';
    const auto byte = [&](std::size_t i) {
        return i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return lead;
    int continuation = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        code = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int i = 1; i <= continuation; ++i) {
        const unsigned next = byte(i);
        if ((next & 0xC0) != 0x80)
            return U'\uFFFD';
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

}  // namespace brisolt
