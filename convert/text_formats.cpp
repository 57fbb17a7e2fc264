#include "convert/text_formats.h"

#include "documents/markup.h"

namespace brisolt {
namespace {

// The most one character takes: a closing and an opening tag, then "&amp;" or four bytes of
// UTF-8; or a colour escape and four bytes.
constexpr qsizetype mostPerCharacter = 7 + 27 + 5;
constexpr qsizetype mostPerRowEnd = 7 + 1;

}  // namespace

QByteArray htmlEscaped(const QByteArray& utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (const std::string_view entity = markupEntityOf(char32_t(static_cast<unsigned char>(c))); !entity.empty())
            out.append(entity.data(), qsizetype(entity.size()));
        else
            out += c;
    }
    return out;
}

QByteArray htmlPageHead(const QString& title, int fontSize)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlEscaped(title.toUtf8())
           + "</title>\n<style>pre { font-family: monospace; font-size: " + QByteArray::number(fontSize)
           + "pt; line-height: 1; }</style>\n</head>\n<body>\n<pre>\n";
}

void ColourRowWriter::type(RgbColour colour, char32_t character)
{
    if (character == lineBreak) {
        if (inRow_)
            endRow();
        inRow_ = true;
        return;
    }
    inRow_ = true;
    output_.ensure(mostPerCharacter);
    if (!colourShown_ || colour != shown_)
        changeColour(colour);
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
}

void ColourRowWriter::changeColour(RgbColour colour)
{
    const unsigned channels[] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    if (style_ == Style::ansi) {
        output_.put("\x1b[38;2;");
        output_.putDecimal(channels[0]);
        output_.put(';');
        output_.putDecimal(channels[1]);
        output_.put(';');
        output_.putDecimal(channels[2]);
        output_.put('m');
    } else {
        if (colourShown_)
            output_.put("</span>");
        output_.put("<span style=\"color:");
        output_.put(textOf(hexColourOf(colour)));
        output_.put("\">");
    }
    shown_ = colour;
    colourShown_ = true;
}

}  // namespace brisolt
