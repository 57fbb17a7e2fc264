/*
 * Turns coloured characters into rows of HTML spans or terminal escapes. ScreenRunWriting splits
 * styled runs into code points and hands each to ColourRowWriter::typeOn(), which writes colours
 * only where they differ from those last written. A line break ends the open row, and endRow()
 * forgets the colours, so each row stands by itself. finish() must follow the last character, or
 * the last row lacks its newline and its closing tag or reset.
 */
#include "convert/text_formats.h"

#include "documents/markup.h"
#include "documents/utf8.h"

namespace brisolt {
namespace {

// The most one character takes: a closing and an opening tag with both colours, then "&amp;" or
// four bytes of UTF-8; or two colour escapes and four bytes.
constexpr qsizetype mostPerCharacter = 7 + 54 + 5;
// The 7 bytes are "</span>", longer than the 4 of the reset escape; the 1 is the newline.
constexpr qsizetype mostPerRowEnd = 7 + 1;

}  // namespace

QByteArray htmlEscaped(const QByteArray& utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        // Going byte by byte is enough: the bytes of a multi-byte UTF-8 character are all 0x80 or
        // above, so none equals an ASCII markup character. The cast keeps such a byte from
        // sign-extending where char is signed.
        if (const std::string_view entity = markupEntityOf(char32_t(static_cast<unsigned char>(c))); !entity.empty())
            out.append(entity.data(), qsizetype(entity.size()));
        else
            out += c;
    }
    return out;
}

QByteArray htmlPageHead(const QString& title, int fontSize, PageText text)
{
    const bool halfBlocks = text == PageText::halfBlocks;
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlEscaped(title.toUtf8())
           + "</title>\n<style>pre { font-family: " + (halfBlocks ? "\"DejaVu Sans Mono\", monospace" : "monospace")
           + "; font-size: " + QByteArray::number(fontSize) + "pt; line-height: " + (halfBlocks ? "normal" : "1")
           + "; }</style>\n</head>\n<body>\n<pre>\n";
}

void ColourRowWriter::typeOn(RgbColour colour, std::optional<RgbColour> background, char32_t character)
{
    if (character == lineBreak) {
        // Only a break met before any row leaves inRow_ false here. Two breaks after text
        // therefore write an empty line.
        if (inRow_)
            endRow();
        inRow_ = true;
        return;
    }
    inRow_ = true;
    // One request covers the tags or escapes and the character, since changeColours() and the puts
    // below check no room themselves.
    output_.ensure(mostPerCharacter);
    if (!colourShown_ || colour != shown_ || background != shownBackground_)
        changeColours(colour, background);
    if (style_ == Style::html) {
        if (const std::string_view entity = markupEntityOf(character); !entity.empty()) {
            output_.put(entity);
            return;
        }
    }
    output_.putUtf8(character);
}

void ColourRowWriter::finish()
{
    if (inRow_)
        endRow();
    inRow_ = false;
}

void ColourRowWriter::endRow()
{
    output_.ensure(mostPerRowEnd);
    if (style_ == Style::ansi)
        output_.put("\x1b[0m");
    else if (colourShown_)
        output_.put("</span>");
    output_.put('\n');
    colourShown_ = false;
    // The reset escape drops the background too, so the next row must write its own again and
    // needs no "49" to remove an old one.
    shownBackground_.reset();
}

void ColourRowWriter::putAnsiColour(const char* kind, RgbColour colour)
{
    // With kind "38", 0xFF8000 becomes "38;2;255;128;0" between the bracket and the m.
    output_.put("\x1b[");
    output_.put(kind);
    output_.put(";2;");
    output_.putDecimal((colour >> 16) & 0xFF);
    output_.put(';');
    output_.putDecimal((colour >> 8) & 0xFF);
    output_.put(';');
    output_.putDecimal(colour & 0xFF);
    output_.put('m');
}

void ColourRowWriter::changeColours(RgbColour colour, std::optional<RgbColour> background)
{
    if (style_ == Style::ansi) {
        if (!colourShown_ || colour != shown_)
            putAnsiColour("38", colour);
        if (background && background != shownBackground_)
            putAnsiColour("48", *background);
        else if (!background && shownBackground_)
            output_.put("\x1b[49m");
    } else {
        // A span carries both colours, so a change in either closes it and opens another.
        if (colourShown_)
            output_.put("</span>");
        output_.put("<span style=\"color:");
        output_.put(textOf(hexColourOf(colour)));
        if (background) {
            output_.put(";background-color:");
            output_.put(textOf(hexColourOf(*background)));
        }
        output_.put("\">");
    }
    shown_ = colour;
    shownBackground_ = background;
    colourShown_ = true;
}

void ScreenRunWriting::text(QStringView text, const RunFormat& format)
{
    // The masks drop the top byte, so colours that differ only there count as one in typeOn().
    const RgbColour colour = format.colour.value_or(0) & 0xFFFFFF;
    const std::optional<RgbColour> background =
        format.background ? std::optional<RgbColour>(*format.background & 0xFFFFFF) : std::nullopt;
    for (qsizetype i = 0; i < text.size();)
        rows_.typeOn(colour, background, nextCodePoint(text, i));
}

}  // namespace brisolt
