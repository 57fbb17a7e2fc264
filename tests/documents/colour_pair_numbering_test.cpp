// The pair numbering proves most pairs new by a filter, lists the doubtful ones and settles them
// at the end, and turns to a table of every pair where pairs keep coming back: whichever way a
// text's pairs are numbered, each must keep the number of its first use, and the list must hold
// each pair once.
#include "documents/colour_pair_numbering.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brisolt {
namespace {

using Pairs = std::vector<std::pair<QRgb, QRgb>>;

// A pair as the numbering lists it: the colours without alpha, the automatic colour as it is.
std::uint64_t keyOf(const std::pair<QRgb, QRgb>& pair)
{
    const std::uint64_t colour =
        pair.first == ColourPairNumbering::automaticColour ? pair.first : pair.first & 0xFFFFFF;
    return colour << 24 | (pair.second & 0xFFFFFF);
}

QRgb scattered(std::uint32_t i)
{
    return 0xFF000000 | ((i * 2654435761u) & 0xFFFFFF);  // one to one below 2^24
}

// A photo's cells: every pair new, but each background met many times before, with another
// colour; now and then the cell alike its left neighbour. Text in the automatic colour too.
Pairs newPairsOnBackgroundsMetBefore()
{
    Pairs pairs;
    for (std::uint32_t i = 0; i < 5000; ++i) {
        pairs.emplace_back(scattered(i), 0xFF000000 | (i % 89));
        if (i % 5 == 0)
            pairs.push_back(pairs.back());
    }
    pairs.emplace_back(ColourPairNumbering::automaticColour, 0xFF123456);
    pairs.emplace_back(0xFF123456, 0xFF123456);
    return pairs;
}

// New pairs, and every seventh cell a pair from far before, the automatic colour's among them:
// fewer doubtful pairs than turn the numbering to its table.
Pairs pairsComingBackFromFarBefore()
{
    Pairs pairs{{ColourPairNumbering::automaticColour, 0xFF000000}};
    for (std::uint32_t i = 0; i < 30000; ++i) {
        pairs.emplace_back(scattered(i), scattered(i + 7));
        if (i % 7 == 0)
            pairs.push_back(pairs[(i * 40503u) % pairs.size()]);
    }
    pairs.emplace_back(ColourPairNumbering::automaticColour, 0xFF000000);
    return pairs;
}

// A dithered picture of few colours: eight pairs over and over, never twice in a row, and after
// the numbering has turned to its table, new pairs among them.
Pairs fewPairsOverAndOver()
{
    Pairs pairs;
    for (std::uint32_t i = 0; i < 100'000; ++i) {
        pairs.emplace_back(0xFF000000 | (i % 8), 0xFFFFFFFF);
        if (i % 1000 == 999)
            pairs.emplace_back(scattered(i), scattered(i / 2));
    }
    return pairs;
}

// More pairs than the filter's first size keeps 8 bits for, at random: the filter grows, and
// some new pairs find their bit set by another; a few pairs come back from far before.
Pairs millionsOfPairs()
{
    std::mt19937 random(7);
    Pairs pairs;
    for (std::uint32_t i = 0; i < 2'200'000; ++i) {
        pairs.emplace_back(random(), random());
        if (i % 100'000 == 99'999)
            pairs.push_back(pairs[random() % pairs.size()]);
    }
    return pairs;
}

struct Text {
    std::string name;
    Pairs (*pairs)();
};

class PairNumbering : public testing::TestWithParam<Text> {};

TEST_P(PairNumbering, KeepsEachPairsNumberOfFirstUse)
{
    const Pairs pairs = GetParam().pairs();
    std::unordered_map<std::uint64_t, int> numberOf;
    std::vector<std::uint64_t> firstUses;
    for (const auto& pair : pairs) {
        if (numberOf.emplace(keyOf(pair), int(firstUses.size()) + 1).second)
            firstUses.push_back(keyOf(pair));
    }
    // Told nothing of the pairs to come, fewer than come, or more.
    for (const std::size_t told : {std::size_t(0), std::size_t(100), 2 * pairs.size()}) {
        SCOPED_TRACE(told);
        ColourPairNumbering numbering;
        if (told > 0)
            numbering.expectAtMost(told);
        // One at a time, then the rest in bulk, as a row's formats come.
        const std::size_t alone = pairs.size() / 3;
        for (std::size_t i = 0; i < alone; ++i)
            numbering.add(pairs[i].first, pairs[i].second);
        std::vector<QRgb> colours;
        std::vector<QRgb> backgrounds;
        for (std::size_t i = alone; i < pairs.size(); ++i) {
            colours.push_back(pairs[i].first);
            backgrounds.push_back(pairs[i].second);
        }
        numbering.add(colours, backgrounds);
        numbering.endOfAdding();

        const std::span<const std::uint64_t> listed = numbering.inOrder();
        ASSERT_EQ(listed.size(), firstUses.size());
        for (std::size_t i = 0; i < listed.size(); ++i)
            ASSERT_EQ(listed[i], firstUses[i]) << i;
        // In the order added, as a writer walks the text, then backwards.
        for (const auto& pair : pairs)
            ASSERT_EQ(numbering.indexOf(pair.first, pair.second), numberOf[keyOf(pair)]);
        for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
            ASSERT_EQ(numbering.indexOf(pair->first, pair->second), numberOf[keyOf(*pair)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PairNumbering,
                         testing::Values(Text{"NewPairsOnBackgroundsMetBefore", newPairsOnBackgroundsMetBefore},
                                         Text{"PairsComingBackFromFarBefore", pairsComingBackFromFarBefore},
                                         Text{"FewPairsOverAndOver", fewPairsOverAndOver},
                                         Text{"MillionsOfPairs", millionsOfPairs}),
                         [](const testing::TestParamInfo<Text>& info) { return info.param.name; });

// A pair added once the numbers were settled still gets the next number, and the pairs before
// keep theirs.
TEST(PairNumbering, NumbersAPairAddedAfterTheEnd)
{
    ColourPairNumbering numbering;
    numbering.add(0xFF000001, 0xFF000002);
    numbering.add(0xFF000003, 0xFF000002);
    numbering.add(0xFF000001, 0xFF000002);
    numbering.endOfAdding();
    numbering.add(0xFF000004, 0xFF000002);
    numbering.add(0xFF000003, 0xFF000002);
    numbering.endOfAdding();
    ASSERT_EQ(numbering.inOrder().size(), 3u);
    EXPECT_EQ(numbering.indexOf(0xFF000004, 0xFF000002), 3);
    EXPECT_EQ(numbering.indexOf(0xFF000001, 0xFF000002), 1);
    EXPECT_EQ(numbering.indexOf(0xFF000003, 0xFF000002), 2);
}

}  // namespace
}  // namespace brisolt
