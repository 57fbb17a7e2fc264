#pragma once
// Turning the plain view's text into file bytes, and writing any file so that a failed save
// never damages what was there before, and a save never puts a plain file in place of
// something else.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QTextDocument;

#include <functional>
#include <optional>
#include <string>

namespace brisolt {

// The plain view's text as the bytes of its file: every line break (QPlainTextEdit's "\n",
// also U+2029/U+2028 if present) written as CR LF, the text in Windows-1251 byte for byte;
// when any character has no Windows-1251 byte, the whole file is UTF-8 with a byte-order mark
// instead, so nothing is lost. An empty text gives no bytes.
QByteArray plainTextFileBytes(const QString& text);

// Appends text to lines with every line break as the file writes it: CR LF.
void appendWithCrLfLineBreaks(QString& lines, QStringView text);

// A piece of the plain view's text in both encodings its file may take. A file's bytes are its
// pieces' bytes one after another: the Windows-1251 ones when every piece has them, otherwise
// the UTF-8 ones after utf8ByteOrderMark. So a text can be encoded piece by piece.
// A document's text exactly as it holds it, every line break (block separator U+2029, line
// separator U+2028) as "\n". QTextDocument::toPlainText would also turn a no-break space into
// a space, and a file made from it would lose the character typed.
QString documentText(const QTextDocument& document);

struct PlainTextPiece {
    std::optional<QByteArray> windows1251;
    QByteArray utf8;
};
PlainTextPiece plainTextPiece(const QString& text);

inline constexpr char utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Writes bytes to path, in the way saveTargetOf (save_target.h) chooses for what is there:
// - a new file, or a regular file of one name in a folder open to new files (also when
//   reached through a symbolic link, which stays), through QSaveFile, keeping the old file's
//   permissions, owner and group; a failure leaves any existing file byte for byte as it was,
//   and nothing else is left behind (no temporary file). When the new file cannot be given the
//   old one's owner and group, the file is written in place instead;
// - anything else (a device, a FIFO, a file with other names, a file in a folder closed to new
//   files) in place: emptied, then written, so a failure part way leaves it cut short. A FIFO
//   is opened as any program opens one: the save waits until a reader comes.
// Throws Error("Cannot create file <path>") when the file cannot be created or opened (no such
// folder, no permission, path is a folder or a socket, ...), and Error(writeFailure) when
// writing or committing fails (disk full, a FIFO's reader gone, ...).
void saveFile(const QString& path, const QByteArray& bytes, const std::string& writeFailure);

// saveFile for bytes made piece by piece: `produce` is called once, with a function that
// writes one piece; it may be called any number of times. An exception from `produce` leaves
// nothing behind either, and propagates.
using PieceWriter = std::function<void(QByteArrayView piece)>;
void saveFileFrom(const QString& path, const std::function<void(const PieceWriter&)>& produce,
                  const std::string& writeFailure);

}  // namespace brisolt
