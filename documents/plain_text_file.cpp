/*
 * Normalises a document's separators to newlines, and separately encodes a text both ways from one
 * copy whose breaks are already CR LF, so both encodings hold the same lines.
 */
#include "documents/plain_text_file.h"

#include "documents/windows1251.h"

#include <QTextDocument>

namespace brisolt {
namespace {

QString withCrLfLineBreaks(const QString& text)
{
    QString lines;
    // Room for one break in eight characters; a text with more breaks just grows the string.
    lines.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            lines += u"\r\n";
        else
            lines += c;
    }
    return lines;
}

}  // namespace

QString documentText(const QTextDocument& document)
{
    QString text = document.toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

PlainTextEncodings plainTextEncodings(const QString& text)
{
    const QString lines = withCrLfLineBreaks(text);
    return {toWindows1251(lines), lines.toUtf8()};
}

}  // namespace brisolt
