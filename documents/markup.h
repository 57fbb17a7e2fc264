#pragma once
// What the HTML and XML the writers make share, written once: the entities of the characters
// that would read as markup, and colours as "#rrggbb".
#include <array>
#include <cstdint>
#include <string_view>

namespace brisolt {

// "&amp;", "&lt;" or "&gt;" for a character that would read as markup in a page's text; empty
// for every other character.
constexpr std::string_view markupEntityOf(char32_t character)
{
    switch (character) {
    case U'&': return "&amp;";
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    default: return {};
    }
}

// Writes "#rrggbb" of a colour 0xRRGGBB, any higher bits left out, at `out`: 7 bytes. Returns
// their end. Written in place: a page's text holds one or two colours a character, and a copy
// through a buffer on the stack costs the processor a stall at each, as it reads back bytes
// just stored one by one.
constexpr char* putHexColour(char* out, std::uint32_t rgb)
{
    constexpr char digits[] = "0123456789abcdef";
    *out++ = '#';
    for (int shift = 20; shift >= 0; shift -= 4)
        *out++ = digits[(rgb >> shift) & 0xF];
    return out;
}

// The same as text of its own, where a copy costs little.
constexpr std::array<char, 7> hexColourOf(std::uint32_t rgb)
{
    std::array<char, 7> text{};
    putHexColour(text.data(), rgb);
    return text;
}

inline std::string_view textOf(const std::array<char, 7>& hexColour)
{
    return {hexColour.data(), hexColour.size()};
}

}  // namespace brisolt
