#include "documents/colour_pair_numbering.h"

namespace brisolt {
namespace {

// How many pairs ahead a pair's slot is asked for from memory: the pairs fall all over the
// table, and each would wait for memory in turn.
constexpr std::size_t ahead = 16;

}  // namespace

void ColourPairNumbering::add(std::uint64_t pair)
{
    // Neighbouring cells mostly repeat the pair just added.
    if (!pairs_.empty() && pairs_.back() == pair)
        return;
    // The room expected is made at the first pair: a text without backgrounds, which still
    // tells how many formats it has, costs none.
    if (slots_.empty()) {
        pairs_.reserve(expectedRoom_);
        makeTable(64);
    }
    const std::size_t slot = slotOf(pair);
    if (slots_[slot] != 0)
        return;
    pairs_.push_back(pair);
    slots_[slot] = std::uint32_t(pairs_.size());
    if (2 * pairs_.size() > slots_.size())
        makeTable(2 * slots_.size());
}

std::size_t ColourPairNumbering::homeSlotOf(std::uint64_t pair) const
{
    return std::size_t((pair * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
}

std::size_t ColourPairNumbering::slotOf(std::uint64_t pair) const
{
    std::size_t slot = homeSlotOf(pair);
    while (slots_[slot] != 0 && pairs_[slots_[slot] - 1] != pair)
        slot = (slot + 1) & (slots_.size() - 1);
    return slot;
}

void ColourPairNumbering::makeTable(std::size_t slots)
{
    // The old table is let go first: the list alone fills the new one, whose pairs all differ.
    slots_ = {};
    slots_.resize(slots);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (i + ahead < pairs_.size())
            __builtin_prefetch(&slots_[homeSlotOf(pairs_[i + ahead])]);
        std::size_t slot = homeSlotOf(pairs_[i]);
        while (slots_[slot] != 0)
            slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = std::uint32_t(i + 1);
    }
}

}  // namespace brisolt
