#include "convert/black_and_white_text.h"

#include "documents/coloured_runs.h"
#include "documents/plain_text_file.h"
#include "engine/stand_ins.h"
#include "engine/tone_ramp.h"
#include "pictures/image_pixels.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cstring>

namespace brisolt {
namespace {

// The text as the plain view keeps it and the window saves it: its document holds line and
// paragraph separators as line breaks, and the file is written from its text as held.
QString asPlainViewKeepsIt(const QString& typed)
{
    QTextDocument document;
    QTextCursor(&document).insertText(typed);
    return documentText(document);
}

// What the render types for each lightness: the tone ramp's put() twice (a pixel is typed
// twice), as the plain view keeps it.
std::array<QString, 256> typedTextOfLightness(const std::array<char32_t, 5>& ramp)
{
    const auto field = [](char32_t character) { return StoredField(QString::fromUcs4(&character, 1).toStdString()); };
    const StoredField fields[] = {field(ramp[0]), field(ramp[1]), field(ramp[2]), field(ramp[3]), field(ramp[4])};
    const RampFields rampFields{&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]};
    std::array<QString, 256> texts;
    QString previousTyped;
    QString previousKept;
    for (int lightness = 0; lightness < 256; ++lightness) {
        TypedText typed;
        put(lightness, defaultThresholds, rampFields, typed);
        put(lightness, defaultThresholds, rampFields, typed);
        // Neighbouring lightnesses mostly share a band: a document is built once per band.
        const QString typedText = textOfTyped(typed.text);
        if (lightness == 0 || typedText != previousTyped) {
            previousTyped = typedText;
            previousKept = asPlainViewKeepsIt(typedText);
        }
        texts[std::size_t(lightness)] = previousKept;
    }
    return texts;
}

// The lightnesses that occur in the picture.
std::array<bool, 256> lightnessesIn(const QImage& picture)
{
    std::array<bool, 256> present{};
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            present[std::size_t(Lightness(engineColour(row[x])))] = true;
    }
    return present;
}

// The text of one piece per pixel, by its lightness, and one after each row, in a single pass
// over the pixels.
void writePieces(const QImage& picture, const std::array<QByteArray, 256>& pieces, const QByteArray& rowEnd,
                 ChunkedOutput& output, const RowDone& rowDone)
{
    const int width = picture.width();
    qsizetype longest = 0;
    bool allTwoBytes = rowEnd.size() == 2;
    for (const QByteArray& piece : pieces) {
        longest = std::max(longest, piece.size());
        allTwoBytes = allTwoBytes && piece.size() == 2;
    }
    const qsizetype rowMost = longest * width + rowEnd.size();
    // The usual case, a one-byte code page, makes each pixel one two-byte store.
    std::array<std::uint16_t, 256> pairs{};
    if (allTwoBytes) {
        for (std::size_t L = 0; L < 256; ++L)
            std::memcpy(&pairs[L], pieces[L].constData(), 2);
    }
    for (int y = 0; y < picture.height(); ++y) {
        output.ensure(rowMost);
        char* out = output.next();
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (allTwoBytes) {
            for (int x = 0; x < width; ++x) {
                std::memcpy(out, &pairs[std::size_t(Lightness(engineColour(row[x])))], 2);
                out += 2;
            }
        } else {
            for (int x = 0; x < width; ++x) {
                const QByteArray& piece = pieces[std::size_t(Lightness(engineColour(row[x])))];
                std::memcpy(out, piece.constData(), std::size_t(piece.size()));
                out += piece.size();
            }
        }
        std::memcpy(out, rowEnd.constData(), std::size_t(rowEnd.size()));
        output.advance(out + rowEnd.size());
        if (rowDone)
            rowDone(y);
    }
}

}  // namespace

void writeBlackAndWhiteTextFile(const QImage& picture, const std::array<char32_t, 5>& ramp, ChunkedOutput& output,
                                const RowDone& rowDone)
{
    if (picture.height() == 0)
        return;  // an empty view: an empty file
    const std::array<QString, 256> texts = typedTextOfLightness(ramp);
    const PlainTextPiece rowEnd = plainTextPiece(QStringLiteral("\n"));
    std::array<PlainTextPiece, 256> pieces;
    bool everyPieceInCodePage = true;
    for (std::size_t L = 0; L < 256; ++L) {
        // Each encoding starts a code page converter: once per band is enough.
        pieces[L] = L > 0 && texts[L] == texts[L - 1] ? pieces[L - 1] : plainTextPiece(texts[L]);
        everyPieceInCodePage = everyPieceInCodePage && pieces[L].windows1251;
    }
    // The file is in the code page unless a character the picture uses has no byte there.
    bool codePage = true;
    if (!everyPieceInCodePage) {
        const std::array<bool, 256> present = lightnessesIn(picture);
        for (std::size_t L = 0; L < 256; ++L)
            codePage = codePage && (!present[L] || pieces[L].windows1251);
    }
    std::array<QByteArray, 256> bytes;
    for (std::size_t L = 0; L < 256; ++L)
        bytes[L] = codePage ? pieces[L].windows1251.value_or(QByteArray()) : pieces[L].utf8;
    if (codePage) {
        writePieces(picture, bytes, *rowEnd.windows1251, output, rowDone);
        return;
    }
    output.append(utf8ByteOrderMark);
    writePieces(picture, bytes, rowEnd.utf8, output, rowDone);
}

void writeBlackAndWhiteUtf8(const QImage& picture, const std::array<char32_t, 5>& ramp,
                            const std::function<QByteArray(const QByteArray&)>& escape, ChunkedOutput& output,
                            const RowDone& rowDone)
{
    const std::array<QString, 256> texts = typedTextOfLightness(ramp);
    std::array<QByteArray, 256> pieces;
    for (std::size_t L = 0; L < 256; ++L)
        pieces[L] = escape(texts[L].toUtf8());
    writePieces(picture, pieces, QByteArrayLiteral("\n"), output, rowDone);
}

}  // namespace brisolt
