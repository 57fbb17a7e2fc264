#pragma once
// The pairs of a colour and a background that a text's runs use, numbered for a document's
// styles: OpenDocument readers take one style for a span, so a character on a background needs
// a style of its own for the pair.
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brisolt {

// Pairs numbered from 1 in the order of first use, each once: about 16 bytes a pair, its 8 in
// the list of first uses and a slot of 4 in a table at most half full that holds its number,
// the list holding its key. Meant for texts that keep coming back to their pairs; a text whose
// pairs are mostly new is cheaper numbered as it comes (PairRepeats tells which). A walk that
// looks the pairs up in the order they were added finds each new one without the table, as
// ColourNumbering finds its colours.
class ColourPairNumbering {
public:
    // Stands for the automatic colour of characters on a background.
    static constexpr std::uint32_t automaticColour = 0x1000000;

    // Makes room for that many pairs: memory is reserved, and used only as pairs come.
    void expectAtMost(std::size_t pairs) { expectedRoom_ = pairs; }
    // pair: keyOf() the pair.
    void add(std::uint64_t pair);
    // pair: keyOf() the pair.
    // REQUIRES: the pair was added; every add() came before the first indexOf().
    int indexOf(std::uint64_t pair) const
    {
        if (nextFirstUse_ < pairs_.size() && pairs_[nextFirstUse_] == pair)
            return int(++nextFirstUse_);
        if (nextFirstUse_ > 0 && pairs_[nextFirstUse_ - 1] == pair)
            return int(nextFirstUse_);
        return int(slots_[slotOf(pair)]);
    }
    // The pairs added, in the order of first use: pair i is number i + 1. Each is a key, read by
    // colourOf() and backgroundOf(); the list itself, not a copy: a picture's pairs may be millions.
    std::span<const std::uint64_t> inOrder() const { return pairs_; }

    // A pair as one number: the character's colour (or automaticColour), then the background.
    static std::uint64_t keyOf(QRgb colour, QRgb background)
    {
        const std::uint32_t character = colour == automaticColour ? colour : colour & 0xFFFFFF;
        return (std::uint64_t(character) << 24) | (background & 0xFFFFFF);
    }
    // The key of a run's pair: colour none for the automatic colour.
    static std::uint64_t keyOfRun(std::optional<QRgb> colour, QRgb background)
    {
        return keyOf(colour ? *colour : automaticColour, background);
    }
    // A pair's colours as 0xRRGGBB; the character's may be automaticColour.
    static std::uint32_t colourOf(std::uint64_t pair) { return std::uint32_t(pair >> 24); }
    static std::uint32_t backgroundOf(std::uint64_t pair) { return std::uint32_t(pair & 0xFFFFFF); }

private:
    std::size_t homeSlotOf(std::uint64_t pair) const;
    // The slot holding the pair's number, or the free slot where it belongs.
    std::size_t slotOf(std::uint64_t pair) const;
    // Makes the table anew, that many slots long (a power of two), and fills it from the list.
    void makeTable(std::size_t slots);

    std::vector<std::uint64_t> pairs_;  // in the order of first use
    std::vector<std::uint32_t> slots_;  // a pair's number, or 0 for none; a power of two long
    std::size_t expectedRoom_ = 0;      // for the pairs expected, made at the first
    mutable std::size_t nextFirstUse_ = 0;  // in pairs_: the first pair not yet looked up
};

}  // namespace brisolt
