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

// "#rrggbb" of a colour 0xRRGGBB; any higher bits are left out.
constexpr std::array<char, 7> hexColourOf(std::uint32_t rgb)
{
    constexpr char digits[] = "0123456789abcdef";
    std::array<char, 7> text{'#'};
    for (std::size_t i = 1; i < text.size(); ++i)
        text[i] = digits[(rgb >> (4 * (text.size() - 1 - i))) & 0xF];
    return text;
}

inline std::string_view textOf(const std::array<char, 7>& hexColour)
{
    return {hexColour.data(), hexColour.size()};
}

}  // namespace brisolt
