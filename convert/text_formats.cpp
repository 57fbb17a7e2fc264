#include "text_formats.h"

#include <charconv>

namespace brisolt {
namespace {

void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendHtmlCharacter(QByteArray& out, char32_t c)
{
    switch (c) {
    case U'&': out += "&amp;"; break;
    case U'<': out += "&lt;"; break;
    case U'>': out += "&gt;"; break;
    default: appendUtf8(out, c);
    }
}

void appendDecimal(QByteArray& out, unsigned value)
{
    char buffer[4];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

// Walks the colour render's rows; the writer's hooks say how a row starts, how a colour change
// and a character are written, and how a row ends.
template <typename Writer>
QByteArray writeRows(const std::vector<ColouredCharacter>& typed, Writer writer)
{
    QByteArray out;
    out.reserve(qsizetype(typed.size()) * 8);
    bool inRow = false;
    bool colourShown = false;
    TColor shown = 0;
    for (const ColouredCharacter& c : typed) {
        if (c.character == lineBreak) {
            if (inRow)
                writer.endRow(out, colourShown);
            inRow = true;
            colourShown = false;
            continue;
        }
        inRow = true;
        if (!colourShown || c.colour != shown) {
            writer.changeColour(out, colourShown, c.colour);
            shown = c.colour;
            colourShown = true;
        }
        writer.character(out, c.character);
    }
    if (inRow)
        writer.endRow(out, colourShown);
    return out;
}

struct HtmlRows {
    void endRow(QByteArray& out, bool inSpan)
    {
        if (inSpan)
            out += "</span>";
        out += '\n';
    }
    void changeColour(QByteArray& out, bool inSpan, TColor colour)
    {
        static constexpr char hex[] = "0123456789abcdef";
        if (inSpan)
            out += "</span>";
        out += "<span style=\"color:#";
        for (const unsigned channel : {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}) {
            out += hex[channel >> 4];
            out += hex[channel & 0xF];
        }
        out += "\">";
    }
    void character(QByteArray& out, char32_t c) { appendHtmlCharacter(out, c); }
};

struct AnsiRows {
    void endRow(QByteArray& out, bool) { out += "\x1b[0m\n"; }
    void changeColour(QByteArray& out, bool, TColor colour)
    {
        out += "\x1b[38;2;";
        appendDecimal(out, colour & 0xFF);
        out += ';';
        appendDecimal(out, (colour >> 8) & 0xFF);
        out += ';';
        appendDecimal(out, (colour >> 16) & 0xFF);
        out += 'm';
    }
    void character(QByteArray& out, char32_t c) { appendUtf8(out, c); }
};

}  // namespace

QByteArray htmlEscaped(const QByteArray& utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

QByteArray htmlPage(const QString& title, int fontSize, const QByteArray& preText)
{
    QByteArray page;
    page.reserve(preText.size() + 512);
    page += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    page += htmlEscaped(title.toUtf8());
    page += "</title>\n<style>pre { font-family: monospace; font-size: ";
    page += QByteArray::number(fontSize);
    page += "pt; line-height: 1; }</style>\n</head>\n<body>\n<pre>\n";
    page += preText;
    page += "</pre>\n</body>\n</html>\n";
    return page;
}

QByteArray colourHtmlRows(const std::vector<ColouredCharacter>& typed)
{
    return writeRows(typed, HtmlRows{});
}

QByteArray colourAnsiRows(const std::vector<ColouredCharacter>& typed)
{
    return writeRows(typed, AnsiRows{});
}

}  // namespace brisolt
