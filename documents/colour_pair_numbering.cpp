#include "documents/colour_pair_numbering.h"

#include <algorithm>
#include <bit>

namespace brisolt {

ColourPairNumbering::ColourPairNumbering() : slots_(64) {}

void ColourPairNumbering::expectAtMost(std::size_t pairs)
{
    // A picture's pairs are mostly fewer than its cells: room for a part, the rest as they come.
    expectedRoom_ = std::min<std::size_t>(pairs, std::size_t(1) << 20);
}

void ColourPairNumbering::makeRoomFor(std::size_t pairs)
{
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * pairs, 64));
    if (size <= slots_.size())
        return;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        slots_[slotOf(pairs_[i])] = std::uint32_t(i + 1);
}

void ColourPairNumbering::add(QRgb colour, QRgb background)
{
    const std::uint64_t pair = keyOf(colour, background);
    // Neighbouring cells mostly repeat the pair just added.
    if (!pairs_.empty() && pairs_.back() == pair)
        return;
    // The room expected is made at the first pair: a text without backgrounds, which still
    // tells how many formats it has, costs none.
    if (pairs_.empty() && expectedRoom_ > 0) {
        pairs_.reserve(expectedRoom_);
        makeRoomFor(expectedRoom_);
    }
    const std::size_t slot = slotOf(pair);
    if (slots_[slot] != 0)
        return;
    pairs_.push_back(pair);
    slots_[slot] = std::uint32_t(pairs_.size());
    if (2 * pairs_.size() > slots_.size())
        makeRoomFor(pairs_.size());
}

}  // namespace brisolt
