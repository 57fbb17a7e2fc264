#include "text_formats.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace brisolt {
namespace {

// Writes into a buffer sized beforehand for the most a text can take: appending to a
// QByteArray a character at a time costs several times more.
class Output {
public:
    explicit Output(qsizetype most) : bytes_(most, Qt::Uninitialized), out_(bytes_.data()) {}

    void put(char c) { *out_++ = c; }
    void put(std::string_view text)
    {
        std::memcpy(out_, text.data(), text.size());
        out_ += text.size();
    }
    void putDecimal(unsigned value) { out_ = std::to_chars(out_, out_ + 3, value).ptr; }
    void putUtf8(char32_t c)
    {
        if (c < 0x80) {
            put(char(c));
        } else if (c < 0x800) {
            put(char(0xC0 | (c >> 6)));
            put(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            put(char(0xE0 | (c >> 12)));
            put(char(0x80 | ((c >> 6) & 0x3F)));
            put(char(0x80 | (c & 0x3F)));
        } else {
            put(char(0xF0 | (c >> 18)));
            put(char(0x80 | ((c >> 12) & 0x3F)));
            put(char(0x80 | ((c >> 6) & 0x3F)));
            put(char(0x80 | (c & 0x3F)));
        }
    }
    QByteArray take()
    {
        bytes_.truncate(out_ - bytes_.constData());
        return std::move(bytes_);
    }

private:
    QByteArray bytes_;
    char* out_;
};

// Walks the colour render's rows; the writer's hooks say how a colour change and a character
// are written, and how a row ends.
// head and tail: written before and after the rows, into the same buffer.
template <typename Writer>
QByteArray writeRows(const std::vector<ColouredCharacter>& typed, Writer writer, std::string_view head = {},
                     std::string_view tail = {})
{
    qsizetype rows = 0;
    for (const ColouredCharacter& c : typed)
        rows += c.character == lineBreak;
    Output out(qsizetype(head.size() + tail.size()) + qsizetype(typed.size()) * Writer::mostPerCharacter
               + (rows + 1) * Writer::mostPerRowEnd);
    out.put(head);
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
    out.put(tail);
    return out.take();
}

struct HtmlRows {
    // An opening and a closing tag, and "&amp;" or four bytes of UTF-8.
    static constexpr qsizetype mostPerCharacter = 27 + 7 + 5;
    static constexpr qsizetype mostPerRowEnd = 7 + 1;

    void endRow(Output& out, bool inSpan)
    {
        if (inSpan)
            out.put("</span>");
        out.put('\n');
    }
    void changeColour(Output& out, bool inSpan, TColor colour)
    {
        static constexpr char hex[] = "0123456789abcdef";
        if (inSpan)
            out.put("</span>");
        out.put("<span style=\"color:#");
        for (const unsigned channel : {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}) {
            out.put(hex[channel >> 4]);
            out.put(hex[channel & 0xF]);
        }
        out.put("\">");
    }
    void character(Output& out, char32_t c)
    {
        switch (c) {
        case U'&': out.put("&amp;"); break;
        case U'<': out.put("&lt;"); break;
        case U'>': out.put("&gt;"); break;
        default: out.putUtf8(c);
        }
    }
};

struct AnsiRows {
    static constexpr qsizetype mostPerCharacter = 19 + 4;
    static constexpr qsizetype mostPerRowEnd = 5;

    void endRow(Output& out, bool) { out.put("\x1b[0m\n"); }
    void changeColour(Output& out, bool, TColor colour)
    {
        out.put("\x1b[38;2;");
        out.putDecimal(colour & 0xFF);
        out.put(';');
        out.putDecimal((colour >> 8) & 0xFF);
        out.put(';');
        out.putDecimal((colour >> 16) & 0xFF);
        out.put('m');
    }
    void character(Output& out, char32_t c) { out.putUtf8(c); }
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

QByteArray htmlPageHead(const QString& title, int fontSize)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlEscaped(title.toUtf8())
           + "</title>\n<style>pre { font-family: monospace; font-size: " + QByteArray::number(fontSize)
           + "pt; line-height: 1; }</style>\n</head>\n<body>\n<pre>\n";
}

QByteArray htmlPage(const QString& title, int fontSize, const QByteArray& preText)
{
    return htmlPageHead(title, fontSize) + preText + htmlPageTail;
}

QByteArray colourHtmlPage(const std::vector<ColouredCharacter>& typed, const QString& title, int fontSize)
{
    const QByteArray head = htmlPageHead(title, fontSize);
    return writeRows(typed, HtmlRows{}, std::string_view(head.constData(), std::size_t(head.size())), htmlPageTail);
}

QByteArray colourAnsiRows(const std::vector<ColouredCharacter>& typed)
{
    return writeRows(typed, AnsiRows{});
}

}  // namespace brisolt
