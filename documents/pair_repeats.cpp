#include "documents/pair_repeats.h"

#include <algorithm>

namespace brisolt {
namespace {

constexpr std::size_t leastBits = std::size_t(1) << 24;
// 64 MB: 8 bits a pixel of the largest picture any loader opens.
constexpr std::size_t mostBitsAtFirst = std::size_t(1) << 29;
// The bit's index is the hash scaled to the filter's length, which must stay below 2^32.
constexpr std::size_t mostBits = std::size_t(1) << 31;

}  // namespace

void PairRepeats::meet(std::uint64_t pair)
{
    if (pair == last_)
        return;
    last_ = pair;
    ++met_;
    if (filter_.empty()) {
        const std::size_t bits = std::max(8 * std::min(expected_, mostBitsAtFirst / 8), leastBits);
        filter_.resize((bits + 63) / 64);
    }
    if (!mark(pair))
        ++doubtful_;
    if (16 * met_ > 64 * filter_.size() && 2 * 64 * filter_.size() <= mostBits)
        grow();
}

std::size_t PairRepeats::bitOf(std::uint64_t pair) const
{
    const std::uint64_t hash = (pair * 0x9E3779B97F4A7C15u) >> 32;
    return std::size_t((hash * (64 * filter_.size())) >> 32);
}

bool PairRepeats::mark(std::uint64_t pair)
{
    const std::size_t bit = bitOf(pair);
    std::uint64_t& word = filter_[bit / 64];
    const std::uint64_t mask = std::uint64_t(1) << (bit % 64);
    const bool wasClear = (word & mask) == 0;
    word |= mask;
    return wasClear;
}

void PairRepeats::grow()
{
    // Twice as long, a pair's bit i becomes 2i or 2i + 1: both are set for every bit set, so
    // that no pair met is taken for new, without the pairs themselves.
    LargeVector<std::uint64_t> longer(2 * filter_.size());
    for (std::size_t word = 0; word < filter_.size(); ++word) {
        for (std::size_t bit = 0; bit < 64; ++bit) {
            if (filter_[word] & (std::uint64_t(1) << bit))
                longer[2 * word + bit / 32] |= std::uint64_t(3) << (2 * (bit % 32));
        }
    }
    filter_ = std::move(longer);
}

}  // namespace brisolt
