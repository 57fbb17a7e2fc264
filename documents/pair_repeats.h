#pragma once
// How many of a text's pairs of a colour and a background may have come before, told as they
// come: a writer chooses by it between numbering each pair once, which needs a table of them
// all, and giving each its number where it comes, which needs no table of them.
#include "platform/huge_page_allocator.h"

#include <cstddef>
#include <cstdint>

namespace brisolt {

// A filter of 8 bits for each pair expected (at least 2 MB), twice as long whenever the pairs met
// would leave fewer than 16 bits each: a pair whose bit is clear is new, the others may have
// come before. Where every pair is new, fewer than one in 16 finds its bit set by another.
class PairRepeats {
public:
    // Made at the first pair for that many.
    void expectAtMost(std::size_t pairs) { expected_ = pairs; }
    // pair: a ColourPairNumbering key. One alike the pair just met is not counted.
    void meet(std::uint64_t pair);
    // The pairs met, and those of them that may have come before.
    std::size_t met() const { return met_; }
    std::size_t doubtful() const { return doubtful_; }
    // Lets go of the filter.
    void clear() { filter_ = {}; }

private:
    std::size_t bitOf(std::uint64_t pair) const;
    // Sets the pair's bit; true if it was clear.
    bool mark(std::uint64_t pair);
    void grow();

    LargeVector<std::uint64_t> filter_;
    std::size_t expected_ = 0;
    std::uint64_t last_ = ~std::uint64_t(0);  // never a key
    std::size_t met_ = 0;
    std::size_t doubtful_ = 0;
};

}  // namespace brisolt
