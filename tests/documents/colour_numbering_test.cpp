// The colour numbering numbers colours by their rank among the 2^24 possible ones: the numbers
// must still follow first use, also at the ends of the range and at the edges of the words of
// its bitmap, and whether a look-up finds the colour by rank or as the next first use.
#include "documents/colour_numbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace brisolt {
namespace {

TEST(ColourNumbering, NumbersColoursInTheOrderOfFirstUse)
{
    // Colours as a text uses them, repeats included; alpha is no part of a colour.
    const QRgb used[] = {0xFFFFFFFF, 0x3F, 0xFF000040, 0x3F, 0x0, 0x7F, 0xFFFFFF, 0x80, 0xFFFFC0, 0xFFFFBF, 0x40};
    ColourNumbering table;
    for (const QRgb colour : used)
        table.add(colour);
    const std::pair<QRgb, int> numbered[] = {{0xFFFFFF, 1}, {0x3F, 2}, {0x40, 3}, {0x0, 4}, {0x7F, 5},
                                             {0x80, 6},     {0xFFFFC0, 7}, {0xFFFFBF, 8}};
    // Backwards, then forwards: looked up by rank, and in the order of first use.
    for (auto it = std::rbegin(numbered); it != std::rend(numbered); ++it)
        EXPECT_EQ(table.indexOf(it->first), it->second) << std::hex << it->first;
    for (const auto& [colour, number] : numbered)
        EXPECT_EQ(table.indexOf(colour), number) << std::hex << colour;
}

// A colour a character, as a render of a photo may give: megabytes of table, added a row at a
// time, with a few colours coming back.
TEST(ColourNumbering, NumbersMillionsOfColoursAddedInBulk)
{
    constexpr std::uint32_t count = 3'000'000;
    std::vector<QRgb> row;
    ColourNumbering table;
    table.expectAtMost(count + 3);
    for (std::uint32_t i = 0; i < count; ++i) {
        row.push_back(0xFF000000 | ((i * 2654435761u) & 0xFFFFFF));  // one to one below 2^24
        if (row.size() == 1920 || i + 1 == count) {
            table.add(row);
            row.clear();
        }
    }
    table.add(std::vector<QRgb>{0xFF000000, 0xFFFFFFFF, 0xFF000000});  // the first colour, and two new
    const std::uint32_t last = (count - 1) * 2654435761u & 0xFFFFFF;
    EXPECT_EQ(table.indexOf(0x0), 1);
    EXPECT_EQ(table.indexOf(2654435761u & 0xFFFFFF), 2);
    EXPECT_EQ(table.indexOf(last), int(count));
    EXPECT_EQ(table.indexOf(0xFFFFFF), int(count) + 1);
    EXPECT_EQ(table.indexOf(1000 * 2654435761u & 0xFFFFFF), 1001);
}

// A batch's numbers are the numbers one look-up at a time gives, in the same order: first uses,
// a colour again right after, and colours back from far before (looked up together).
TEST(ColourNumbering, NumbersABatchAsOneAtATime)
{
    std::vector<QRgb> text;
    for (std::uint32_t i = 0; i < 20'000; ++i) {
        const std::uint32_t colour = (i * 2654435761u) & 0xFFFFFF;
        text.push_back(colour);
        if (i % 3 == 0)
            text.push_back(colour);
        if (i % 7 == 0)
            text.push_back((i / 2 * 2654435761u) & 0xFFFFFF);
    }
    ColourNumbering oneAtATime;
    ColourNumbering inBatches;
    oneAtATime.add(text);
    inBatches.add(text);
    std::vector<int> numbers;
    for (std::size_t start = 0; start < text.size(); start += 1000) {
        const std::span<const QRgb> batch(text.data() + start, std::min<std::size_t>(1000, text.size() - start));
        inBatches.indexesOf(batch, numbers);
        for (std::size_t i = 0; i < batch.size(); ++i)
            ASSERT_EQ(numbers[i], oneAtATime.indexOf(batch[i])) << start + i;
    }
}

}  // namespace
}  // namespace brisolt
