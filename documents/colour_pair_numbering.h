#pragma once
// The pairs of a colour and a background that a text's runs use, numbered for a document's
// styles: OpenDocument readers take one style for a span, so a character on a background needs
// a style of its own for the pair.
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brisolt {

// Pairs numbered from 1 in the order of first use. A half-block picture may give every
// character a pair of its own, so a pair costs about 16 bytes: its 8 in the list of first uses,
// and a slot of 4 in a table at most half full that holds its number, the list holding its key.
// A walk that looks the pairs up in the order they were added finds each without the table, as
// ColourNumbering finds its colours.
class ColourPairNumbering {
public:
    // Stands for the automatic colour of characters on a background.
    static constexpr std::uint32_t automaticColour = 0x1000000;

    ColourPairNumbering();
    void expectAtMost(std::size_t pairs);
    // Every add() comes before the first indexOf().
    void add(QRgb colour, QRgb background);
    // REQUIRES: the pair was added.
    int indexOf(QRgb colour, QRgb background) const
    {
        const std::uint64_t pair = keyOf(colour, background);
        if (nextFirstUse_ < pairs_.size() && pairs_[nextFirstUse_] == pair)
            return int(++nextFirstUse_);
        if (nextFirstUse_ > 0 && pairs_[nextFirstUse_ - 1] == pair)
            return int(nextFirstUse_);
        return int(slots_[slotOf(pair)]);
    }
    // The pairs added, in the order of first use: pair i is number i + 1. Each is a key, read by
    // colourOf() and backgroundOf(); the list itself, not a copy: a picture's pairs may be millions.
    std::span<const std::uint64_t> inOrder() const { return pairs_; }
    // A pair's colours as 0xRRGGBB; the character's may be automaticColour.
    static std::uint32_t colourOf(std::uint64_t pair) { return std::uint32_t(pair >> 24); }
    static std::uint32_t backgroundOf(std::uint64_t pair) { return std::uint32_t(pair & 0xFFFFFF); }

private:
    static std::uint64_t keyOf(QRgb colour, QRgb background)
    {
        const std::uint32_t character = colour == automaticColour ? colour : colour & 0xFFFFFF;
        return (std::uint64_t(character) << 24) | (background & 0xFFFFFF);
    }
    // The slot holding the pair's number, or the empty slot where it belongs.
    std::size_t slotOf(std::uint64_t pair) const
    {
        std::size_t slot = std::size_t((pair * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
        while (slots_[slot] != 0 && pairs_[slots_[slot] - 1] != pair)
            slot = (slot + 1) & (slots_.size() - 1);
        return slot;
    }
    // Makes the table at least twice as large as the pairs it will hold, and fills it again.
    void makeRoomFor(std::size_t pairs);

    std::vector<std::uint64_t> pairs_;  // in the order of first use
    std::vector<std::uint32_t> slots_;  // a pair's number, or 0 for none; a power of two long
    std::size_t expectedRoom_ = 0;          // for the pairs expected, made at the first
    mutable std::size_t nextFirstUse_ = 0;  // in pairs_: the first pair not yet looked up
};

}  // namespace brisolt
