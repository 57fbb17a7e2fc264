#pragma once
// The font and colour tables at the head of an RTF file: every face and colour of the text,
// each once, in the order of first use. A first walk over the text fills them; the second
// finds each run's entries while it writes.
#include "formats/huge_page_allocator.h"
#include "formats/rtf_source.h"
#include "formats/styled_runs.h"

#include <QHash>

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace brisolt {

// Faces keyed by family name: the first face of a family gives its kind. Entry 0 is the text's
// default face.
class RtfFontTable {
public:
    explicit RtfFontTable(const Face& defaultFace);
    void add(const Face& face);
    // REQUIRES: the face's family was added.
    int indexOf(const Face& face) const;
    // `{\fonttbl...}`: every entry declared `\fcharset204`, Cyrillic, since formats carry no
    // character set and 1251 is the file's code page; a face name is never split across lines.
    void write(RtfSource& out) const;

private:
    std::vector<Face> faces_;
    QHash<QString, int> indexOfFamily_;
    mutable int lastFound_ = 0;  // runs mostly keep their face
};

// Colours numbered from 1 in the order of first use; 0 is the automatic colour. A render may
// give every character a colour of its own, so the table costs a few bytes a colour and
// constant time a run: a bit for each of the 2^24 colours marks those in use, and a colour's
// number is found by its rank among them.
class RtfColourTable {
public:
    RtfColourTable();
    // Makes room for that many colours, or all there are if fewer: memory is reserved, and
    // used only as colours come.
    void expectAtMost(std::size_t colours);
    // Every add() comes before the first indexOf().
    void add(QRgb rgb);
    void add(std::span<const QRgb> colours);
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
    // `{\colortbl ;...}`, entry 0 left empty for the automatic colour.
    void write(RtfSource& out) const;

private:
    static constexpr std::size_t words = (std::size_t(1) << 24) / 64;

    // Makes the numbers by rank, once every colour was added.
    void number() const;
    // How many colours in use are below this one.
    std::size_t rankOf(std::uint32_t colour) const
    {
        const std::uint64_t below = (std::uint64_t(1) << (colour % 64)) - 1;
        return rankBefore_[colour / 64] + std::size_t(std::popcount(used_[colour / 64] & below));
    }

    LargeVector<std::uint64_t> used_;                // bit c: colour c is in the table
    mutable std::vector<std::uint32_t> rankBefore_;  // colours in use below each word of used_
    LargeVector<std::uint32_t> colours_;             // in the order of first use
    mutable LargeVector<int> numberByRank_;          // a colour's number, by its rank in used_
    mutable std::size_t nextFirstUse_ = 0;           // in colours_: the first colour not yet looked up
};

}  // namespace brisolt
