#pragma once
// The colours of a text, numbered for a document's table of them.
#include "platform/huge_page_allocator.h"

#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brisolt {

// Colours numbered from 1 in the order of first use, as the colour tables of documents list
// them (0 is left for the automatic colour). A render may give every character a colour of its
// own, so the numbering costs a few bytes a colour and constant time a run: a bit for each of the
// 2^24 colours marks those in use, and a colour's number is found by its rank among them.
class ColourNumbering {
public:
    // Makes room for that many colours, or all there are if fewer: memory is reserved, and
    // used only as colours come.
    void expectAtMost(std::size_t colours);
    // Every add() comes before the first indexOf().
    void add(QRgb rgb);
    void add(std::span<const QRgb> colours);
    // Formats' colours and, where given, their backgrounds (one for each colour), in the order
    // the writers look them up: each colour, then its background.
    void add(std::span<const QRgb> colours, std::span<const QRgb> backgrounds);
    // REQUIRES: the colour was added.
    int indexOf(QRgb rgb) const
    {
        const std::uint32_t colour = rgb & 0xFFFFFF;
        // A walk that adds colours in the same order finds each first use here, in the order
        // of the list, and the colour just found again, without a look-up: a text with every
        // character in a colour of its own never needs the numbers by rank at all.
        if (nextFirstUse_ < colours_.size() && colours_[nextFirstUse_] == colour)
            return int(++nextFirstUse_);
        if (nextFirstUse_ > 0 && colours_[nextFirstUse_ - 1] == colour)
            return int(nextFirstUse_);
        if (numberByRank_.empty())
            number();
        return numberByRank_[rankOf(colour)];
    }
    // indexOf() of each colour in turn, into numbers: the same numbers, but the colours met
    // before, away from their first use, are looked up together, each fetched from memory ahead
    // of its turn. A photo's colours fall all over the tables, so each look-up alone waits for
    // memory.
    void indexesOf(std::span<const QRgb> colours, std::vector<int>& numbers) const;
    // The colours added, as 0xRRGGBB, in the order of first use: colour i is number i + 1.
    std::span<const std::uint32_t> inOrder() const { return colours_; }

private:
    static constexpr std::size_t words = (std::size_t(1) << 24) / 64;

    // The bits are made at the first colour: a text whose colours all have backgrounds, numbered
    // elsewhere, costs none of them.
    void makeBits();
    // Adds a colour. REQUIRES: the bits are made.
    void mark(QRgb rgb);
    // Makes the numbers by rank, once every colour was added.
    void number() const;
    // How many colours in use are below this one.
    std::size_t rankOf(std::uint32_t colour) const
    {
        const std::uint64_t below = (std::uint64_t(1) << (colour % 64)) - 1;
        return rankBefore_[colour / 64] + bitsSet(used_[colour / 64] & below);
    }
    // std::popcount, inline: without the processor's instruction for it (not in the x86-64
    // baseline), the compiler calls a library function for each count.
    static std::size_t bitsSet(std::uint64_t bits)
    {
        bits -= (bits >> 1) & 0x5555555555555555u;
        bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
        bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return std::size_t((bits * 0x0101010101010101u) >> 56);
    }

    LargeVector<std::uint64_t> used_;                // bit c: colour c is in the table
    mutable std::vector<std::uint32_t> rankBefore_;  // colours in use below each word of used_
    LargeVector<std::uint32_t> colours_;             // in the order of first use
    mutable LargeVector<int> numberByRank_;          // a colour's number, by its rank in used_
    mutable std::size_t nextFirstUse_ = 0;           // in colours_: the first colour not yet looked up
    mutable std::vector<std::size_t> lookUps_;       // indexesOf()'s colours to look up, kept for the next
};

}  // namespace brisolt
