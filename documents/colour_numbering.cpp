#include "documents/colour_numbering.h"

#include <algorithm>

namespace brisolt {

void ColourNumbering::expectAtMost(std::size_t colours)
{
    colours_.reserve(std::min(colours, std::size_t(1) << 24));
}

void ColourNumbering::makeBits()
{
    if (used_.empty())
        used_.resize(words);
}

void ColourNumbering::add(QRgb rgb)
{
    makeBits();
    mark(rgb);
}

void ColourNumbering::mark(QRgb rgb)
{
    const std::uint32_t colour = rgb & 0xFFFFFF;
    const std::uint64_t bit = std::uint64_t(1) << (colour % 64);
    if ((used_[colour / 64] & bit) == 0) {
        used_[colour / 64] |= bit;
        colours_.push_back(colour);
    }
}

void ColourNumbering::add(std::span<const QRgb> colours)
{
    // The colours of a photo fall all over the 2 MB of bits: each add() would wait for its
    // word from memory, so the words of the colours a little ahead are asked for early.
    constexpr std::size_t ahead = 16;
    makeBits();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i + ahead < colours.size())
            __builtin_prefetch(&used_[(colours[i + ahead] & 0xFFFFFF) / 64]);
        mark(colours[i]);
    }
}

void ColourNumbering::add(std::span<const QRgb> colours, std::span<const QRgb> backgrounds)
{
    if (backgrounds.empty()) {
        add(colours);
        return;
    }
    makeBits();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        mark(colours[i]);
        mark(backgrounds[i]);
    }
}

void ColourNumbering::indexesOf(std::span<const QRgb> colours, std::vector<int>& numbers) const
{
    numbers.resize(colours.size());
    lookUps_.clear();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t colour = colours[i] & 0xFFFFFF;
        if (nextFirstUse_ < colours_.size() && colours_[nextFirstUse_] == colour) {
            numbers[i] = int(++nextFirstUse_);
        } else if (nextFirstUse_ > 0 && colours_[nextFirstUse_ - 1] == colour) {
            numbers[i] = int(nextFirstUse_);
        } else {
            if (numberByRank_.empty())
                number();
            __builtin_prefetch(&used_[colour / 64]);
            __builtin_prefetch(&rankBefore_[colour / 64]);
            lookUps_.push_back(i);
        }
    }
    // The ranks first, each number asked for from memory as its rank is known; then the numbers.
    for (const std::size_t i : lookUps_) {
        numbers[i] = int(rankOf(colours[i] & 0xFFFFFF));
        __builtin_prefetch(&numberByRank_[std::size_t(numbers[i])]);
    }
    for (const std::size_t i : lookUps_)
        numbers[i] = numberByRank_[std::size_t(numbers[i])];
}

void ColourNumbering::number() const
{
    rankBefore_.resize(words);
    std::uint32_t rank = 0;
    for (std::size_t word = 0; word < words; ++word) {
        rankBefore_[word] = rank;
        rank += unsigned(bitsSet(used_[word]));
    }
    numberByRank_.resize(colours_.size());
    // Each colour's rank waits on memory: the words of the colours a little ahead are asked for
    // early, as add() does.
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        if (i + ahead < colours_.size()) {
            __builtin_prefetch(&used_[colours_[i + ahead] / 64]);
            __builtin_prefetch(&rankBefore_[colours_[i + ahead] / 64]);
        }
        numberByRank_[rankOf(colours_[i])] = int(i) + 1;
    }
}

}  // namespace brisolt
