// The RTF colour table numbers colours by their rank among the 2^24 possible ones: the numbers
// must still follow first use, also at the ends of the range and at the edges of the words of
// its bitmap, and whether a look-up finds the colour by rank or as the next first use.
#include "formats/rtf_tables.h"

#include <gtest/gtest.h>

namespace brisolt {
namespace {

TEST(RtfColourTable, NumbersColoursInTheOrderOfFirstUse)
{
    // Colours as a text uses them, repeats included; alpha is no part of a colour.
    const QRgb used[] = {0xFFFFFFFF, 0x3F, 0xFF000040, 0x3F, 0x0, 0x7F, 0xFFFFFF, 0x80, 0xFFFFC0, 0xFFFFBF, 0x40};
    RtfColourTable table;
    for (const QRgb colour : used)
        table.add(colour);
    table.number();
    const std::pair<QRgb, int> numbered[] = {{0xFFFFFF, 1}, {0x3F, 2}, {0x40, 3}, {0x0, 4}, {0x7F, 5},
                                             {0x80, 6},     {0xFFFFC0, 7}, {0xFFFFBF, 8}};
    // Backwards, then forwards: looked up by rank, and in the order of first use.
    for (auto it = std::rbegin(numbered); it != std::rend(numbered); ++it)
        EXPECT_EQ(table.indexOf(it->first), it->second) << std::hex << it->first;
    for (const auto& [colour, number] : numbered)
        EXPECT_EQ(table.indexOf(colour), number) << std::hex << colour;
}

}  // namespace
}  // namespace brisolt
