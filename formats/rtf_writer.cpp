#include "formats/rtf_writer.h"

#include "formats/windows1251.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisolt {
namespace {

// What a piece of RTF source ends in decides what may follow it.
enum class Piece {
    word,    // a control word: text after it needs a space to end it
    symbol,  // a brace, an escape or a table's ";": anything may follow
    text,    // plain text
};

// RTF source with short lines. A line break may go anywhere but inside a control word, an
// escape, or between a control word and the space that ends it; so pieces are never split, and
// the space that ends a control word always stays on its line.
class RtfSource {
public:
    void append(std::string_view piece, Piece kind)
    {
        if (kind == Piece::text && delimiterDue_) {
            bytes_ += ' ';
            ++lineLength_;
        }
        // A control word keeps room for the space that may have to follow it.
        const qsizetype room = kind == Piece::word ? 1 : 0;
        if (lineLength_ > 0 && lineLength_ + qsizetype(piece.size()) + room > rtfLineLength) {
            bytes_ += '\n';
            lineLength_ = 0;
        }
        bytes_.append(piece);
        lineLength_ += qsizetype(piece.size());
        delimiterDue_ = kind == Piece::word;
    }

    // Plain printable ASCII, broken across lines wherever it fills one.
    void text(const char16_t* units, qsizetype count)
    {
        if (delimiterDue_) {
            bytes_ += ' ';
            ++lineLength_;
            delimiterDue_ = false;
        }
        while (count > 0) {
            if (lineLength_ >= rtfLineLength) {
                bytes_ += '\n';
                lineLength_ = 0;
            }
            const qsizetype take = std::min(count, rtfLineLength - lineLength_);
            for (qsizetype i = 0; i < take; ++i)
                bytes_ += char(units[i]);
            units += take;
            count -= take;
            lineLength_ += take;
        }
    }

    void word(std::string_view name) { append(withBackslash(name, {}), Piece::word); }
    void word(std::string_view name, int value) { append(withBackslash(name, value), Piece::word); }

    // Ends the line here, also after a control word: the line break ends it.
    void endLine()
    {
        bytes_ += '\n';
        lineLength_ = 0;
        delimiterDue_ = false;
    }

    void reserve(std::size_t size) { bytes_.reserve(size); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string_view withBackslash(std::string_view name, std::optional<int> value)
    {
        char* out = wordBuffer_;
        *out++ = '\\';
        out = std::copy(name.begin(), name.end(), out);
        if (value)
            out = std::to_chars(out, wordBuffer_ + sizeof wordBuffer_, *value).ptr;
        return {wordBuffer_, std::size_t(out - wordBuffer_)};
    }

    std::string bytes_;
    qsizetype lineLength_ = 0;
    bool delimiterDue_ = false;
    char wordBuffer_[32];
};

// Appends the RTF form of one UTF-16 code unit, other than tab and line separator, to `out`.
void appendEscaped(std::string& out, char16_t unit)
{
    if (unit == u'\\' || unit == u'{' || unit == u'}') {
        out += '\\';
        out += char(unit);
    } else if (unit >= 0x20 && unit < 0x7F) {
        out += char(unit);
    } else {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, int(std::int16_t(unit))).ptr;
        out += "\\u";
        out.append(buffer, end);
        if (const std::optional<char> byte = windows1251Byte(unit)) {
            static constexpr char hex[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(*byte);
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else {
            out += '?';
        }
    }
}

// The colour table: each colour once, numbered in the order of first use after the automatic
// colour 0. A render may use a colour per character, so it is an open-addressing hash table of
// its own, at one memory access a look-up; it doubles whenever it is half full.
class ColourTable {
public:
    ColourTable() : colours_{0} { resize(16); }

    int indexOf(QRgb rgb)
    {
        const std::uint64_t key = (rgb & 0xFFFFFF) | 0x1000000;  // never 0, which marks a free cell
        const std::size_t mask = cells_.size() - 1;
        for (std::size_t at = cellOf(key);; at = (at + 1) & mask) {
            const std::uint64_t cell = cells_[at];
            if (cell >> 32 == key)
                return int(cell & 0xFFFFFFFF);
            if (cell == 0) {
                const int index = int(colours_.size());
                cells_[at] = key << 32 | std::uint64_t(index);
                colours_.push_back(rgb & 0xFFFFFF);
                if (2 * colours_.size() > cells_.size())
                    grow();
                return index;
            }
        }
    }

    // Entry 0 is the automatic colour.
    const std::vector<QRgb>& colours() const { return colours_; }

private:
    // Fibonacci hashing: the top bits of the key times 2^64 / golden ratio.
    std::size_t cellOf(std::uint64_t key) const { return std::size_t((key * 0x9E3779B97F4A7C15u) >> shift_); }

    void resize(std::size_t size)
    {
        cells_.assign(size, 0);
        shift_ = 64;
        for (std::size_t s = size; s > 1; s /= 2)
            --shift_;
    }

    void grow()
    {
        const std::vector<std::uint64_t> old = std::move(cells_);
        resize(old.size() * 2);
        const std::size_t mask = cells_.size() - 1;
        for (const std::uint64_t cell : old) {
            if (cell == 0)
                continue;
            std::size_t at = cellOf(cell >> 32);
            while (cells_[at] != 0)
                at = (at + 1) & mask;
            cells_[at] = cell;
        }
    }

    std::vector<std::uint64_t> cells_;  // colour + 2^24 in the upper half, its index in the lower
    int shift_ = 64;
    std::vector<QRgb> colours_;
};

struct RunStyle {
    int font;
    int halfPoints;
    bool bold;
    bool italic;
    bool underline;
    bool strikeOut;
    int colour;
    bool operator==(const RunStyle&) const = default;
};

// The RTF font family of a face, from the style hint that Qt keeps with it.
std::string_view familyWord(QFont::StyleHint hint)
{
    switch (hint) {
    case QFont::Serif: return "froman";
    case QFont::SansSerif: return "fswiss";
    case QFont::TypeWriter: return "fmodern";
    case QFont::Cursive: return "fscript";
    case QFont::Decorative: return "fdecor";
    default: return "fnil";
    }
}

// Font size in half points. A font sized in pixels counts them at 96 per inch.
int halfPointsOf(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return int(std::lround(font.pointSizeF() * 2));
    if (font.pixelSize() > 0)
        return int(std::lround(font.pixelSize() * 1.5));
    return 24;
}

class RtfWriter {
public:
    RtfWriter(const QTextDocument& document, const QColor& unformattedColour)
        : document_(document), formats_(document.allFormats()), unformattedColour_(unformattedColour)
    {
        fontIndex(document.defaultFont());
        // A run costs about a dozen bytes, and there are rarely more formats than runs.
        const qsizetype formats = formats_.size();
        styleOfFormat_.resize(std::size_t(formats));
        body_.reserve(std::size_t(document.characterCount() + 12 * formats + 1024));
    }

    QByteArray write()
    {
        body_.word("viewkind4");
        body_.word("uc1");
        body_.word("pard");
        std::optional<RunStyle> current;
        std::string escaped;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (block.position() > 0) {
                // The break between two blocks is the next block's separator, in its format.
                switchTo(current, styleOf(block.charFormatIndex()));
                body_.word("par");
                body_.endLine();
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                switchTo(current, styleOf(fragment.charFormatIndex()));
                writeText(fragment.text(), escaped);
            }
        }
        body_.append("}", Piece::symbol);
        body_.endLine();

        RtfSource header;
        header.reserve(colours_.colours().size() * 26 + fonts_.size() * 64 + 256);
        writeHeader(header);
        QByteArray rtf;
        rtf.reserve(qsizetype(header.bytes().size() + body_.bytes().size()));
        rtf.append(header.bytes().data(), qsizetype(header.bytes().size()));
        rtf.append(body_.bytes().data(), qsizetype(body_.bytes().size()));
        return rtf;
    }

private:
    // The style of a format of the document, by its index in the document's list of formats.
    RunStyle styleOf(int formatIndex)
    {
        if (formatIndex < 0 || formatIndex >= formats_.size())
            return computeStyle(QTextCharFormat());  // never seen: Qt gives each run a format
        std::optional<RunStyle>& style = styleOfFormat_[std::size_t(formatIndex)];
        if (!style)
            style = computeStyle(formats_.at(formatIndex).toCharFormat());
        return *style;
    }

    RunStyle computeStyle(const QTextCharFormat& format)
    {
        // The document's default font is already resolved into the formats it holds.
        const QFont font = format.font();
        int colour = 0;
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            colour = colours_.indexOf(format.foreground().color().rgb());
        else if (unformattedColour_.isValid())
            colour = colours_.indexOf(unformattedColour_.rgb());
        return {fontIndex(font), halfPointsOf(font), font.bold(), font.italic(), font.underline(),
                font.strikeOut(), colour};
    }

    int fontIndex(const QFont& font)
    {
        const QString face = font.family();
        const auto found = fontIndex_.constFind(face);
        if (found != fontIndex_.constEnd())
            return *found;
        const int index = int(fonts_.size());
        fontIndex_.insert(face, index);
        fonts_.push_back({face, familyWord(font.styleHint())});
        return index;
    }

    // Writes the control words that change the format in force to `next`. Font and size are
    // always named at the first run; the others start out as RTF's defaults: off, automatic.
    void switchTo(std::optional<RunStyle>& current, const RunStyle& next)
    {
        if (current && *current == next)
            return;
        const RunStyle before = current.value_or(RunStyle{-1, -1, false, false, false, false, 0});
        if (next.font != before.font)
            body_.word("f", next.font);
        if (next.halfPoints != before.halfPoints)
            body_.word("fs", next.halfPoints);
        if (next.bold != before.bold)
            body_.word(next.bold ? "b" : "b0");
        if (next.italic != before.italic)
            body_.word(next.italic ? "i" : "i0");
        if (next.underline != before.underline)
            body_.word(next.underline ? "ul" : "ulnone");
        if (next.strikeOut != before.strikeOut)
            body_.word(next.strikeOut ? "strike" : "strike0");
        if (next.colour != before.colour)
            body_.word("cf", next.colour);
        current = next;
    }

    static bool isPlain(char16_t unit)
    {
        return unit >= 0x20 && unit < 0x7F && unit != u'\\' && unit != u'{' && unit != u'}';
    }

    void writeText(const QString& text, std::string& escaped)
    {
        const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size;) {
            const char16_t unit = units[i];
            if (isPlain(unit)) {
                qsizetype end = i + 1;
                while (end < size && isPlain(units[end]))
                    ++end;
                body_.text(units + i, end - i);
                i = end;
                continue;
            }
            ++i;
            if (unit == u'\t') {
                body_.word("tab");
            } else if (unit == QChar::LineSeparator) {
                body_.word("line");
            } else {
                escaped.clear();
                appendEscaped(escaped, unit);
                body_.append(escaped, Piece::symbol);
            }
        }
    }

    void writeHeader(RtfSource& out) const
    {
        out.append("{", Piece::symbol);
        out.word("rtf1");
        out.word("ansi");
        out.word("ansicpg", 1251);
        out.word("deff", 0);
        out.append("{", Piece::symbol);
        out.word("fonttbl");
        std::string entry;
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            // One piece, so that a face name is never split across lines.
            entry = "{\\f" + std::to_string(i) + "\\" + std::string(fonts_[i].family) + "\\fcharset204 ";
            for (const QChar c : fonts_[i].face) {
                if (c != u';')  // it would end the name, and RTF has no escape for it
                    appendEscaped(entry, c.unicode());
            }
            entry += ";}";
            out.append(entry, Piece::symbol);
        }
        out.append("}", Piece::symbol);
        out.endLine();

        out.append("{", Piece::symbol);
        out.word("colortbl");
        out.append(";", Piece::text);  // entry 0: the automatic colour
        const std::vector<QRgb>& colours = colours_.colours();
        for (std::size_t i = 1; i < colours.size(); ++i) {
            out.word("red", qRed(colours[i]));
            out.word("green", qGreen(colours[i]));
            out.word("blue", qBlue(colours[i]));
            out.append(";", Piece::symbol);
        }
        out.append("}", Piece::symbol);
        out.endLine();
    }

    struct Font {
        QString face;
        std::string_view family;
    };

    const QTextDocument& document_;
    const QList<QTextFormat> formats_;
    const QColor unformattedColour_;
    RtfSource body_;
    std::vector<std::optional<RunStyle>> styleOfFormat_;
    QHash<QString, int> fontIndex_;
    std::vector<Font> fonts_;
    ColourTable colours_;
};

}  // namespace

QByteArray documentToRtf(const QTextDocument& document, const QColor& unformattedColour)
{
    return RtfWriter(document, unformattedColour).write();
}

}  // namespace brisolt
