/*
 * Builds the font and colour tables and numbers their entries in the order of adding. Fonts are
 * found through a hash of family names, with the last one found tried first; colours go through a
 * bitmap and the ranks counted from it. Adding has to come first, as number() ranks the colours
 * present when it runs and takes no account of later ones.
 */
#include "formats/rtf_tables.h"

#include "formats/rtf_text.h"

#include <string>
#include <string_view>

namespace brisolt {
namespace {

// The RTF font family of a kind of face.
std::string_view familyWord(QFont::StyleHint kind)
{
    switch (kind) {
    case QFont::Serif: return "froman";
    case QFont::SansSerif: return "fswiss";
    case QFont::TypeWriter: return "fmodern";
    case QFont::Cursive: return "fscript";
    case QFont::Decorative: return "fdecor";
    default: return "fnil";
    }
}

}  // namespace

RtfFontTable::RtfFontTable(const Face& defaultFace) : faces_{defaultFace}
{
    indexOfFamily_.insert(defaultFace.family, 0);
}

void RtfFontTable::add(const Face& face)
{
    if (faces_[lastFound_].family == face.family)
        return;
    const auto found = indexOfFamily_.constFind(face.family);
    if (found != indexOfFamily_.constEnd()) {
        lastFound_ = *found;
        return;
    }
    // The size before push_back is the index the new face will get.
    lastFound_ = int(faces_.size());
    indexOfFamily_.insert(face.family, lastFound_);
    faces_.push_back(face);
}

int RtfFontTable::indexOf(const Face& face) const
{
    // A family that was never added would yield 0 here, the entry of the default face.
    if (faces_[lastFound_].family != face.family)
        lastFound_ = indexOfFamily_.value(face.family);
    return lastFound_;
}

void RtfFontTable::write(RtfSource& out) const
{
    out.append("{", Piece::symbol);
    out.word("fonttbl");
    std::string entry;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        // One piece, so that a face name is never split across lines.
        entry = "{\\f" + std::to_string(i) + "\\" + std::string(familyWord(faces_[i].kind)) + "\\fcharset204 ";
        for (const QChar c : faces_[i].family) {
            if (c != u';')  // it would end the name, and RTF has no escape for it
                appendRtfEscaped(entry, c.unicode());
        }
        entry += ";}";
        out.append(entry, Piece::symbol);
    }
    out.append("}", Piece::symbol);
    out.endLine();
}

RtfColourTable::RtfColourTable() : used_(new std::uint64_t[words]()) {}

void RtfColourTable::add(QRgb rgb)
{
    // Alpha is dropped, so colours differing only there share an entry. For 0xFF0000FF the colour
    // is 255, which is bit 63 of word 3.
    const std::uint32_t colour = rgb & 0xFFFFFF;
    const std::uint64_t bit = std::uint64_t(1) << (colour % 64);
    if ((used_[colour / 64] & bit) == 0) {
        used_[colour / 64] |= bit;
        colours_.push_back(colour);
    }
}

// Colours added as 255, then 16 have the ranks 1 and 0, so numberByRank_ becomes 2, 1. rankBefore_
// must be complete before the second loop, since rankOf() reads it.
void RtfColourTable::number()
{
    rankBefore_.resize(words);
    std::uint32_t rank = 0;
    for (std::size_t word = 0; word < words; ++word) {
        rankBefore_[word] = rank;
        rank += unsigned(std::popcount(used_[word]));
    }
    numberByRank_.resize(colours_.size());
    for (std::size_t i = 0; i < colours_.size(); ++i)
        numberByRank_[rankOf(colours_[i])] = int(i) + 1;
}

void RtfColourTable::write(RtfSource& out) const
{
    out.append("{", Piece::symbol);
    out.word("colortbl");
    // Passed as text, so that a space ends the control word before it.
    out.append(";", Piece::text);  // entry 0: the automatic colour
    for (const std::uint32_t colour : colours_) {
        out.word("red", qRed(colour));
        out.word("green", qGreen(colour));
        out.word("blue", qBlue(colour));
        out.append(";", Piece::symbol);
        out.handOnWhenFull();
    }
    out.append("}", Piece::symbol);
    out.endLine();
}

}  // namespace brisolt
