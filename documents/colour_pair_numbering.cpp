#include "documents/colour_pair_numbering.h"

#include <algorithm>
#include <bit>

namespace brisolt {
namespace {

// The filter starts as large as ColourNumbering's bits, and doubles to keep at least 8 bits a
// pair: then fewer than one pair in 8 is doubtful where every pair is new.
constexpr std::size_t leastFilterBits = std::size_t(1) << 24;
constexpr std::size_t filterBitsPerPair = 8;
// Adding by the filter costs a doubtful pair 8 bytes in the list until the pairs are settled;
// where more than a quarter of them are doubtful (and more than a few), mostly pairs met
// before, looking each up as it comes costs less.
constexpr std::size_t fewDoubtfulPairs = 16384;

constexpr std::uint64_t noKey = ~std::uint64_t(0);

// How many pairs ahead a pair's slot in the table, or its word of the filter, is asked for from
// memory: a photo's pairs fall all over either, and each would wait for memory in turn.
constexpr std::size_t ahead = 16;

}  // namespace

void ColourPairNumbering::expectAtMost(std::size_t pairs)
{
    expectedRoom_ = std::min<std::size_t>(pairs, std::size_t(1) << 31);
}

void ColourPairNumbering::add(QRgb colour, QRgb background)
{
    const std::uint64_t pair = keyOf(colour, background);
    // Neighbouring cells mostly repeat the pair just added.
    if (!pairs_.empty() && (pairs_.back() & ~doubtful) == pair)
        return;
    // Made at the first pair: a text without backgrounds, which still tells how many formats
    // it has, costs none of it.
    if (pairs_.empty() && filter_.empty() && slots_.empty()) {
        pairs_.reserve(expectedRoom_);
        makeFilter(leastFilterBits);
    }
    if (filter_.empty()) {
        addLookedUp(pair);
        return;
    }
    if (markInFilter(pair)) {
        pairs_.push_back(pair);
    } else {
        pairs_.push_back(pair | doubtful);
        ++doubtfulPairs_;
    }
    if (filterBitsPerPair * pairs_.size() > 64 * filter_.size())
        makeFilter(2 * 64 * filter_.size());
    else if (doubtfulPairs_ > fewDoubtfulPairs && 4 * doubtfulPairs_ > pairs_.size())
        lookUpEveryPair();
}

void ColourPairNumbering::add(std::span<const QRgb> colours, std::span<const QRgb> backgrounds)
{
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i + ahead < colours.size()) {
            const std::uint64_t later = keyOf(colours[i + ahead], backgrounds[i + ahead]);
            if (!filter_.empty())
                __builtin_prefetch(&filter_[filterBitOf(later) / 64]);
            else if (!slots_.empty())
                __builtin_prefetch(&slots_[homeSlotOf(later)]);
        }
        add(colours[i], backgrounds[i]);
    }
}

void ColourPairNumbering::endOfAdding()
{
    if (!filter_.empty())
        settleDoubts();
}

std::size_t ColourPairNumbering::filterBitOf(std::uint64_t pair) const
{
    // The top bits of another hash than the tables', so that pairs alike in one are not in both.
    const auto bits = std::size_t(std::countr_zero(64 * filter_.size()));
    return std::size_t((pair * 0xC2B2AE3D27D4EB4Fu) >> (64 - bits));
}

bool ColourPairNumbering::markInFilter(std::uint64_t pair)
{
    const std::size_t bit = filterBitOf(pair);
    std::uint64_t& word = filter_[bit / 64];
    const std::uint64_t mask = std::uint64_t(1) << (bit % 64);
    const bool wasClear = (word & mask) == 0;
    word |= mask;
    return wasClear;
}

void ColourPairNumbering::makeFilter(std::size_t bits)
{
    filter_ = {};
    filter_.resize(bits / 64);
    for (const std::uint64_t entry : pairs_)
        markInFilter(entry & ~doubtful);
}

void ColourPairNumbering::settleDoubts()
{
    filter_ = {};
    if (doubtfulPairs_ == 0)
        return;
    doubts_.assign(std::bit_ceil(std::max<std::size_t>(2 * doubtfulPairs_, 64)), Doubt{noKey, 0});
    const std::size_t mask = doubts_.size() - 1;
    const auto slotOfDoubt = [&](std::uint64_t key) {
        std::size_t slot = std::size_t((key * 0x9E3779B97F4A7C15u) >> 32) & mask;
        while (doubts_[slot].key != noKey && doubts_[slot].key != key)
            slot = (slot + 1) & mask;
        return slot;
    };
    for (const std::uint64_t entry : pairs_) {
        if (entry & doubtful)
            doubts_[slotOfDoubt(entry & ~doubtful)].key = entry & ~doubtful;
    }
    // A doubtful pair's first use may be any entry before it, doubtful or not: every entry is
    // looked for among the doubts, and only the first of each is kept, in place.
    std::size_t kept = 0;
    for (const std::uint64_t entry : pairs_) {
        const std::uint64_t key = entry & ~doubtful;
        Doubt& doubt = doubts_[slotOfDoubt(key)];
        if (doubt.key == key) {
            if (doubt.number != 0)
                continue;
            doubt.number = std::uint32_t(kept + 1);
        }
        pairs_[kept++] = key;
    }
    pairs_.resize(kept);
    doubtfulPairs_ = 0;
}

const ColourPairNumbering::Doubt* ColourPairNumbering::doubtOf(std::uint64_t pair) const
{
    if (doubts_.empty())
        return nullptr;
    const std::size_t mask = doubts_.size() - 1;
    for (std::size_t slot = std::size_t((pair * 0x9E3779B97F4A7C15u) >> 32) & mask; doubts_[slot].key != noKey;
         slot = (slot + 1) & mask) {
        if (doubts_[slot].key == pair)
            return &doubts_[slot];
    }
    return nullptr;
}

void ColourPairNumbering::addLookedUp(std::uint64_t pair)
{
    if (slots_.empty())
        makeTable(pairs_.size() + 1);
    const std::size_t slot = slotOf(pair);
    if (slots_[slot] != 0)
        return;
    pairs_.push_back(pair);
    slots_[slot] = std::uint32_t(pairs_.size());
    if (2 * pairs_.size() > slots_.size())
        makeTable(pairs_.size());
}

void ColourPairNumbering::lookUpEveryPair()
{
    filter_ = {};
    slots_ = {};
    slots_.resize(std::bit_ceil(std::max<std::size_t>(2 * pairs_.size(), 64)));
    // A pair that was not doubtful is new: only the doubtful are looked for among those kept.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (i + ahead < pairs_.size())
            __builtin_prefetch(&slots_[homeSlotOf(pairs_[i + ahead] & ~doubtful)]);
        const std::uint64_t key = pairs_[i] & ~doubtful;
        std::size_t slot = homeSlotOf(key);
        if (pairs_[i] & doubtful) {
            slot = slotOf(key);
            if (slots_[slot] != 0)
                continue;
        } else {
            while (slots_[slot] != 0)
                slot = (slot + 1) & (slots_.size() - 1);
        }
        pairs_[kept++] = key;
        slots_[slot] = std::uint32_t(kept);
    }
    pairs_.resize(kept);
    doubtfulPairs_ = 0;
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

void ColourPairNumbering::makeTable(std::size_t pairs) const
{
    // The old table is let go first: the list alone fills the new one.
    slots_ = {};
    slots_.resize(std::bit_ceil(std::max<std::size_t>(2 * pairs, 64)));
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (i + ahead < pairs_.size())
            __builtin_prefetch(&slots_[homeSlotOf(pairs_[i + ahead])]);
        std::size_t slot = homeSlotOf(pairs_[i]);
        while (slots_[slot] != 0)
            slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = std::uint32_t(i + 1);
    }
}

int ColourPairNumbering::numberMetBefore(std::uint64_t pair) const
{
    if (const Doubt* doubt = doubtOf(pair))
        return int(doubt->number);
    if (slots_.empty())
        makeTable(pairs_.size());
    return int(slots_[slotOf(pair)]);
}

}  // namespace brisolt
