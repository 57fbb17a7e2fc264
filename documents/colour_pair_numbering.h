#pragma once
// The pairs of a colour and a background that a text's runs use, numbered for a document's
// styles: OpenDocument readers take one style for a span, so a character on a background needs
// a style of its own for the pair.
#include "platform/huge_page_allocator.h"

#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brisolt {

// Pairs numbered from 1 in the order of first use. A half-block picture may give every
// character a pair of its own, most of them new even in a photo, so the numbering costs about
// what ColourNumbering's does for the same picture a colour a pixel: 8 bytes a pair in the list
// of first uses, and while pairs are added a filter of 8 to 16 bits a pair (2 MB at least).
//
// A pair whose bit in the filter is clear is new; the others are listed too, as doubtful, and
// settled once every pair is added, against a table of the doubtful pairs alone: a few in a
// hundred of a photo's. A text that keeps coming back to pairs met before (a picture of few
// colours) soon has so many doubtful pairs that a table of every pair is cheaper: from then
// on each pair is looked up there as it comes.
//
// A walk that looks the pairs up in the order they were added finds each without any table,
// as ColourNumbering finds its colours; a pair met before is found among the doubtful ones, and
// a table of every pair is made for the first look-up out of that order.
class ColourPairNumbering {
public:
    // Stands for the automatic colour of characters on a background.
    static constexpr std::uint32_t automaticColour = 0x1000000;

    // Makes room for that many pairs: memory is reserved, and used only as pairs come.
    void expectAtMost(std::size_t pairs);
    void add(QRgb colour, QRgb background);
    // A background for each colour: pair i is colours[i] on backgrounds[i].
    void add(std::span<const QRgb> colours, std::span<const QRgb> backgrounds);
    // Settles the doubtful pairs, once the pairs are all added. A pair added after it costs a
    // look-up in a table of every pair.
    void endOfAdding();

    // REQUIRES for these: endOfAdding() came after the last add().
    // REQUIRES: the pair was added.
    int indexOf(QRgb colour, QRgb background) const
    {
        const std::uint64_t pair = keyOf(colour, background);
        if (nextFirstUse_ < pairs_.size() && pairs_[nextFirstUse_] == pair)
            return int(++nextFirstUse_);
        if (nextFirstUse_ > 0 && pairs_[nextFirstUse_ - 1] == pair)
            return int(nextFirstUse_);
        return numberMetBefore(pair);
    }
    // The pairs added, in the order of first use: pair i is number i + 1. Each is a key, read by
    // colourOf() and backgroundOf(); the list itself, not a copy: a picture's pairs may be millions.
    std::span<const std::uint64_t> inOrder() const { return pairs_; }
    // A pair's colours as 0xRRGGBB; the character's may be automaticColour.
    static std::uint32_t colourOf(std::uint64_t pair) { return std::uint32_t(pair >> 24); }
    static std::uint32_t backgroundOf(std::uint64_t pair) { return std::uint32_t(pair & 0xFFFFFF); }

private:
    // On an entry of the list, never on a key: the pair may have come before.
    static constexpr std::uint64_t doubtful = std::uint64_t(1) << 63;
    // A doubtful pair's key and the number of its first use, 0 until it is found.
    struct Doubt {
        std::uint64_t key;
        std::uint32_t number;
    };

    static std::uint64_t keyOf(QRgb colour, QRgb background)
    {
        const std::uint32_t character = colour == automaticColour ? colour : colour & 0xFFFFFF;
        return (std::uint64_t(character) << 24) | (background & 0xFFFFFF);
    }

    // Adding by the filter.
    std::size_t filterBitOf(std::uint64_t pair) const;
    // Sets the pair's bit; true if it was clear.
    bool markInFilter(std::uint64_t pair);
    // Makes the filter that many bits long (a power of two), marked with every pair so far.
    void makeFilter(std::size_t bits);
    // Settles the doubtful pairs against a table of them; the list then holds each pair once.
    void settleDoubts();
    const Doubt* doubtOf(std::uint64_t pair) const;

    // Adding by the table of every pair. It holds each pair's number where the pair's hash
    // points, or in the first free slot after: never more than half its slots are taken.
    void addLookedUp(std::uint64_t pair);
    // Drops the filter, and every doubtful pair met before; the table then tells them all.
    void lookUpEveryPair();
    std::size_t homeSlotOf(std::uint64_t pair) const;
    // The slot holding the pair's number, or the free slot where it belongs.
    std::size_t slotOf(std::uint64_t pair) const;
    // Makes the table anew for at least that many pairs, and fills it from the list.
    void makeTable(std::size_t pairs) const;

    int numberMetBefore(std::uint64_t pair) const;

    std::vector<std::uint64_t> pairs_;  // in the order of first use, doubtful pairs among them
    std::size_t expectedRoom_ = 0;      // for the pairs expected, made at the first
    LargeVector<std::uint64_t> filter_;  // while adding by it
    std::size_t doubtfulPairs_ = 0;      // in pairs_
    std::vector<Doubt> doubts_;          // once settled: open-addressed, keyed; a power of two long
    mutable std::vector<std::uint32_t> slots_;  // a pair's number, or 0; a power of two long
    mutable std::size_t nextFirstUse_ = 0;      // in pairs_: the first pair not yet looked up
};

}  // namespace brisolt
