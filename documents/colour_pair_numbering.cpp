#include "documents/colour_pair_numbering.h"

#include <algorithm>

namespace brisolt {

void ColourPairNumbering::expectAtMost(std::size_t pairs)
{
    // A picture's pairs are mostly fewer than its cells: room for a part, the rest as they come.
    const std::size_t room = std::min<std::size_t>(pairs, std::size_t(1) << 20);
    pairs_.reserve(room);
    numbers_.reserve(qsizetype(room));
}

void ColourPairNumbering::add(QRgb colour, QRgb background)
{
    const std::uint64_t pair = keyOf(colour, background);
    // Neighbouring cells mostly repeat the pair just added.
    if (!pairs_.empty() && pairs_.back() == pair)
        return;
    int& number = numbers_[pair];  // 0 for a pair not seen before
    if (number == 0) {
        pairs_.push_back(pair);
        number = int(pairs_.size());
    }
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> ColourPairNumbering::inOrder() const
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    pairs.reserve(pairs_.size());
    for (const std::uint64_t pair : pairs_)
        pairs.emplace_back(std::uint32_t(pair >> 24), std::uint32_t(pair & 0xFFFFFF));
    return pairs;
}

}  // namespace brisolt
