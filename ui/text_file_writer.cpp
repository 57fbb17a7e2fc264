#include "text_file_writer.h"

#include "errors.h"
#include "windows1251.h"

#include <QSaveFile>

namespace brisolt {
namespace {

QString withCrLfLineBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            result += u"\r\n";
        else
            result += c;
    }
    return result;
}

}  // namespace

QByteArray plainTextFileBytes(const QString& text)
{
    PlainTextPiece whole = plainTextPiece(text);
    if (whole.windows1251)
        return *whole.windows1251;
    return utf8ByteOrderMark + whole.utf8;
}

PlainTextPiece plainTextPiece(const QString& text)
{
    const QString lines = withCrLfLineBreaks(text);
    return {toWindows1251(lines), lines.toUtf8()};
}

void saveFile(const QString& path, const QByteArray& bytes, const std::string& writeFailure)
{
    saveFileFrom(path, [&](const PieceWriter& write) { write(bytes); }, writeFailure);
}

void saveFileFrom(const QString& path, const std::function<void(const PieceWriter&)>& produce,
                  const std::string& writeFailure)
{
    QSaveFile file(path);
    // Qt's default, stated because the guarantee rests on it: with the fallback, a folder that
    // refuses the temporary file makes Qt write straight into the target, which a failure then
    // leaves truncated.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw Error("Cannot create file " + path.toStdString());
    // Bytes may wait in Qt's buffer, so a full disk can first show at the flush. On any
    // failure the destructor removes the temporary file and the target stays untouched.
    produce([&](QByteArrayView piece) {
        if (file.write(piece.data(), piece.size()) != piece.size())
            throw Error(writeFailure);
    });
    if (!file.flush() || !file.commit())
        throw Error(writeFailure);
}

}  // namespace brisolt
