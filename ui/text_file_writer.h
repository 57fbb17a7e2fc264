#pragma once
// Turning the plain view's text into file bytes, and writing any file so that a failed save
// never damages what was there before.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace brisolt {

// The plain view's text as the bytes of its file: every line break (QPlainTextEdit's "\n",
// also U+2029/U+2028 if present) written as CR LF, the text in Windows-1251 byte for byte;
// when any character has no Windows-1251 byte, the whole file is UTF-8 with a byte-order mark
// instead, so nothing is lost. An empty text gives no bytes.
QByteArray plainTextFileBytes(const QString& text);

// A piece of the plain view's text in both encodings its file may take. A file's bytes are its
// pieces' bytes one after another: the Windows-1251 ones when every piece has them, otherwise
// the UTF-8 ones after utf8ByteOrderMark. So a text can be encoded piece by piece.
struct PlainTextPiece {
    std::optional<QByteArray> windows1251;
    QByteArray utf8;
};
PlainTextPiece plainTextPiece(const QString& text);

inline constexpr char utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Writes bytes to path through QSaveFile, so a failure leaves any existing file byte for byte as
// it was. Throws Error("Cannot create file <path>") when the file cannot be created (no such
// folder, no permission, path is a folder, ...), and Error(writeFailure) when writing or
// committing fails (disk full, ...). Nothing else is ever left behind (no temporary file).
void saveFile(const QString& path, const QByteArray& bytes, const std::string& writeFailure);

// saveFile for bytes made piece by piece: `produce` is called once, with a function that
// writes one piece; it may be called any number of times. An exception from `produce` leaves
// nothing behind either, and propagates.
using PieceWriter = std::function<void(QByteArrayView piece)>;
void saveFileFrom(const QString& path, const std::function<void(const PieceWriter&)>& produce,
                  const std::string& writeFailure);

}  // namespace brisolt
