#include "formats/odf_text.h"

#include "formats/utf8.h"

#include <QChar>

#include <array>
#include <charconv>

namespace brisolt {
namespace {

constexpr char32_t replacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
    char bytes[4];
    out.append(bytes, encodeUtf8(c, bytes));
}

// The code point starting at text[i], moving i past it: an unpaired surrogate, or a
// character XML 1.0 excludes, as U+FFFD. Tab, line feed and carriage return are let through.
char32_t codePointAt(QStringView text, qsizetype& i)
{
    const char16_t unit = text[i++].unicode();
    if (QChar::isHighSurrogate(unit) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
        return QChar::surrogateToUcs4(unit, text[i++].unicode());
    if (QChar::isSurrogate(unit) || unit == 0xFFFE || unit == 0xFFFF)
        return replacement;
    if (unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r')
        return replacement;
    return unit;
}

}  // namespace

void appendDecimal(std::string& out, int number)
{
    std::array<char, 16> digits;
    out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
}

void appendXmlEscaped(std::string& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        switch (const char32_t c = codePointAt(text, i)) {
        case u'&': out += "&amp;"; break;
        case u'<': out += "&lt;"; break;
        case u'>': out += "&gt;"; break;
        case u'"': out += "&quot;"; break;
        case u'\'': out += "&apos;"; break;
        default: appendUtf8(out, c);
        }
    }
}

void OdfParagraphText::append(std::string& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const char16_t unit = text[i].unicode();
        // Inline for the common case, printable ASCII but markup and the space.
        if (unit > 0x20 && unit < 0x7F && unit != u'&' && unit != u'<' && unit != u'>') {
            out += char(unit);
            spaceWouldCollapse_ = false;
            ++i;
            continue;
        }
        const char32_t c = codePointAt(text, i);
        if (c < 0x80 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            appendSpecial(out, char16_t(c));
        else
            appendUtf8(out, c);
        if (c >= 0x80)
            spaceWouldCollapse_ = false;
    }
}

void OdfParagraphText::appendSpecial(std::string& out, char16_t unit)
{
    switch (unit) {
    case u' ':
        if (spaceWouldCollapse_) {
            out += "<text:s/>";
        } else {
            out += ' ';
            spaceWouldCollapse_ = true;
        }
        return;
    case u'\t': out += "<text:tab/>"; break;
    case u'\n':
    case u'\r':
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator: out += "<text:line-break/>"; break;
    case u'&': out += "&amp;"; break;
    case u'<': out += "&lt;"; break;
    case u'>': out += "&gt;"; break;
    default: out += char(unit); break;  // DEL, which XML allows
    }
    // After an element, a space is written as an element too: whether a reader counts the
    // element as text before a space is not something to rely on.
    spaceWouldCollapse_ = unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == QChar::LineSeparator
                          || unit == QChar::ParagraphSeparator;
}

}  // namespace brisolt
