#include "documents/rtf_tables.h"

#include "documents/rtf_text.h"

#include <array>
#include <string>
#include <string_view>

namespace brisolt {
namespace {

// \red0 to \red255, and the same for green and blue, made once: the table of a text with a
// colour for every character writes three of them per character.
using ChannelWords = std::array<std::vector<RtfWord>, 3>;

ChannelWords makeChannelWords()
{
    ChannelWords words;
    const std::string_view names[] = {"red", "green", "blue"};
    for (std::size_t channel = 0; channel < words.size(); ++channel) {
        for (int value = 0; value < 256; ++value)
            words[channel].emplace_back(names[channel], value);
    }
    return words;
}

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

// A producer hands on one family name for all its runs, shared: then it needs no comparing.
bool sameFamily(const Face& a, const Face& b)
{
    return a.family.constData() == b.family.constData() || a.family == b.family;
}

}  // namespace

RtfFontTable::RtfFontTable(const Face& defaultFace) : faces_{defaultFace}
{
    indexOfFamily_.insert(defaultFace.family, 0);
}

void RtfFontTable::add(const Face& face)
{
    if (sameFamily(faces_[lastFound_], face))
        return;
    const auto found = indexOfFamily_.constFind(face.family);
    if (found != indexOfFamily_.constEnd()) {
        lastFound_ = *found;
        return;
    }
    lastFound_ = int(faces_.size());
    indexOfFamily_.insert(face.family, lastFound_);
    faces_.push_back(face);
}

int RtfFontTable::indexOf(const Face& face) const
{
    if (!sameFamily(faces_[lastFound_], face))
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

void writeRtfColourTable(const ColourNumbering& colours, RtfSource& out)
{
    out.append("{", Piece::symbol);
    out.word("colortbl");
    out.append(";", Piece::text);  // entry 0: the automatic colour
    static const ChannelWords channelWords = makeChannelWords();
    for (const std::uint32_t colour : colours.inOrder()) {
        out.wordsThenSymbol(';', channelWords[0][qRed(colour)], channelWords[1][qGreen(colour)],
                            channelWords[2][qBlue(colour)]);
    }
    out.append("}", Piece::symbol);
    out.endLine();
}

}  // namespace brisolt
