#pragma once
// The plain view's file: every line break (QPlainTextEdit's "\n", also U+2029/U+2028 if
// present) written as CR LF, the text in Windows-1251 byte for byte; when any character has no
// Windows-1251 byte, the whole file is UTF-8 with a byte-order mark instead, so nothing is lost.
// An empty text gives no bytes. writePlainText (plain_text_of_runs.h) writes a whole view so;
// the encodings here let a file be put together a text at a time.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QTextDocument;

#include <optional>

namespace brisolt {

// A document's text exactly as it holds it, every line break (block separator U+2029, line
// separator U+2028) as "\n". QTextDocument::toPlainText would also turn a no-break space into
// a space, and a file made from it would lose the character typed.
QString documentText(const QTextDocument& document);

// A text in both encodings the file may take. A file's bytes are its texts' bytes one after
// another: the Windows-1251 ones when every text has them, otherwise the UTF-8 ones after
// utf8ByteOrderMark. So a file can be encoded a text at a time.
struct PlainTextEncodings {
    std::optional<QByteArray> windows1251;
    QByteArray utf8;
};
PlainTextEncodings plainTextEncodings(const QString& text);

inline constexpr char utf8ByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace brisolt
