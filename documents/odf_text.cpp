#include "documents/odf_text.h"

#include "documents/markup.h"
#include "documents/utf8.h"

#include <QChar>


namespace brisolt {
namespace {

constexpr char32_t replacement = 0xFFFD;

// The code point starting at text[i], moving i past it: an unpaired surrogate, or a
// character XML 1.0 excludes, as U+FFFD. Tab, line feed and carriage return are let through.
char32_t codePointAt(QStringView text, qsizetype& i)
{
    const char32_t c = nextCodePoint(text, i);
    if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
        return replacement;
    if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
        return replacement;
    return c;
}

}  // namespace

void appendXmlEscaped(ChunkedOutput& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = codePointAt(text, i);
        if (const std::string_view entity = markupEntityOf(c); !entity.empty()) {
            out.append(entity);
            continue;
        }
        switch (c) {
        case u'"': out.append("&quot;"); break;
        case u'\'': out.append("&apos;"); break;
        default: out.appendUtf8(c);
        }
    }
}

void OdfParagraphText::append(ChunkedOutput& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const char16_t unit = text[i].unicode();
        // Inline for the common case, printable ASCII but markup and the space.
        if (unit > 0x20 && unit < 0x7F && unit != u'&' && unit != u'<' && unit != u'>') {
            out.append(char(unit));
            spaceWouldCollapse_ = false;
            ++i;
            continue;
        }
        const char32_t c = codePointAt(text, i);
        if (c < 0x80 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            appendSpecial(out, char16_t(c));
        else
            out.appendUtf8(c);
        if (c >= 0x80)
            spaceWouldCollapse_ = false;
    }
}

void OdfParagraphText::appendSpecial(ChunkedOutput& out, char16_t unit)
{
    switch (unit) {
    case u' ':
        if (spaceWouldCollapse_) {
            out.append("<text:s/>");
        } else {
            out.append(' ');
            spaceWouldCollapse_ = true;
        }
        return;
    case u'\t': out.append("<text:tab/>"); break;
    case u'\n':
    case u'\r':
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator: out.append("<text:line-break/>"); break;
    case u'&':
    case u'<':
    case u'>': out.append(markupEntityOf(unit)); break;
    default: out.append(char(unit)); break;  // DEL, which XML allows
    }
    // After an element, a space is written as an element too: whether a reader counts the
    // element as text before a space is not something to rely on.
    spaceWouldCollapse_ = unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == QChar::LineSeparator
                          || unit == QChar::ParagraphSeparator;
}

}  // namespace brisolt
