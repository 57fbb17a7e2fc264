// Pairs of a colour and a background, numbered once each by first use where a text keeps coming
// back to them, and the filter that tells how many of a text's pairs may have come before: the
// numbers must follow first use whichever order they are looked up in, and no pair met before
// may pass for new, also after the filter has grown.
#include "documents/colour_pair_numbering.h"
#include "documents/pair_repeats.h"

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

std::uint64_t keyOf(const std::pair<QRgb, QRgb>& pair)
{
    return ColourPairNumbering::keyOf(pair.first, pair.second);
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

// New pairs, and every seventh cell a pair from far before, the automatic colour's among them.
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

// A dithered picture of few colours: eight pairs over and over, never twice in a row, and now
// and then a new one among them.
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
        for (const auto& pair : pairs)
            numbering.add(keyOf(pair));

        const std::span<const std::uint64_t> listed = numbering.inOrder();
        ASSERT_EQ(listed.size(), firstUses.size());
        for (std::size_t i = 0; i < listed.size(); ++i)
            ASSERT_EQ(listed[i], firstUses[i]) << i;
        // In the order added, as a writer walks the text, then backwards.
        for (const auto& pair : pairs)
            ASSERT_EQ(numbering.indexOf(keyOf(pair)), numberOf[keyOf(pair)]);
        for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
            ASSERT_EQ(numbering.indexOf(keyOf(*pair)), numberOf[keyOf(*pair)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PairNumbering,
                         testing::Values(Text{"NewPairsOnBackgroundsMetBefore", newPairsOnBackgroundsMetBefore},
                                         Text{"PairsComingBackFromFarBefore", pairsComingBackFromFarBefore},
                                         Text{"FewPairsOverAndOver", fewPairsOverAndOver}),
                         [](const testing::TestParamInfo<Text>& info) { return info.param.name; });

// New pairs at random, more than the filter's first length keeps 16 bits for, so that it grows;
// then the first of them again. Few new pairs may pass for pairs met before, and no pair met
// before for new.
TEST(PairRepeats, TellsPairsMetBeforeFromNewOnesAlsoOnceTheFilterHasGrown)
{
    constexpr std::size_t newPairs = 1'200'000;
    std::mt19937_64 random(7);
    std::vector<std::uint64_t> pairs;
    for (std::size_t i = 0; i < newPairs; ++i)
        pairs.push_back(random() & ((std::uint64_t(1) << 49) - 1));
    PairRepeats repeats;
    for (const std::uint64_t pair : pairs) {
        repeats.meet(pair);
        repeats.meet(pair);  // a neighbour alike: not met again
    }
    EXPECT_EQ(repeats.met(), newPairs);
    EXPECT_LT(repeats.doubtful(), newPairs / 16);
    const std::size_t doubtfulNew = repeats.doubtful();
    for (std::size_t i = 0; i < 10'000; ++i)
        repeats.meet(pairs[i]);
    EXPECT_EQ(repeats.met(), newPairs + 10'000);
    EXPECT_EQ(repeats.doubtful(), doubtfulNew + 10'000);
}

// Told how many pairs may come, the filter is as long as that takes from the first pair.
TEST(PairRepeats, TakesPairsMetBeforeForWhatTheyAreAtEveryLength)
{
    for (const std::size_t told : {std::size_t(0), std::size_t(10), std::size_t(3'000'000)}) {
        SCOPED_TRACE(told);
        PairRepeats repeats;
        repeats.expectAtMost(told);
        for (std::uint64_t pair = 0; pair < 1000; ++pair)
            repeats.meet(pair << 24 | pair);
        for (std::uint64_t pair = 0; pair < 1000; pair += 2)
            repeats.meet(pair << 24 | pair);
        EXPECT_EQ(repeats.met(), 1500u);
        EXPECT_GE(repeats.doubtful(), 500u);
        EXPECT_LT(repeats.doubtful(), 510u);
    }
}

}  // namespace
}  // namespace brisolt
