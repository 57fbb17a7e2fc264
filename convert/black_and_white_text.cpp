#include "black_and_white_text.h"

#include "coloured_runs.h"
#include "text_file_writer.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cstring>

namespace brisolt {
namespace {

class FixedCharacter : public TextField {
public:
    explicit FixedCharacter(char32_t character) : character_(character) {}
    std::string text() const override { return QString::fromUcs4(&character_, 1).toStdString(); }
    char32_t firstCharacter() const override { return character_; }

private:
    char32_t character_;
};

// Records what is typed, as the plain view's adapter queues it.
class TypedText : public TextView {
public:
    void setFontSize(int) override {}
    void caretToEnd() override {}
    void typeChar(char32_t character) override
    {
        if (character == lineBreak)
            text += u'\n';
        else
            appendCodePoint(text, character);
    }
    QString text;
};

// The text as the plain view keeps it: its document turns some characters into others (line
// and paragraph separators into line breaks, a no-break space into a space, ...), and the file
// is written from what it gives back.
QString asPlainViewKeepsIt(const QString& typed)
{
    QTextDocument document;
    QTextCursor(&document).insertText(typed);
    return document.toPlainText();
}

}  // namespace

LightnessMap lightnessMap(const QImage& picture, const std::function<void(int)>& rowDone)
{
    const QImage rgb = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    LightnessMap map;
    map.width = rgb.width();
    map.height = rgb.height();
    map.values.resize(std::size_t(map.width) * std::size_t(map.height));
    std::uint8_t* out = map.values.data();
    for (int y = 0; y < map.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < map.width; ++x) {
            const QRgb p = row[x];
            // The colour as the window's picture holder gives it to the render.
            const std::int32_t L = Lightness(TColor(qRed(p)) | TColor(qGreen(p)) << 8 | TColor(qBlue(p)) << 16);
            *out++ = std::uint8_t(L);
            ++map.counts[std::size_t(L)];
        }
        if (rowDone)
            rowDone(y);
    }
    return map;
}

std::array<QString, 256> typedTextOfLightness(const std::array<char32_t, 5>& ramp)
{
    const FixedCharacter fields[] = {FixedCharacter(ramp[0]), FixedCharacter(ramp[1]), FixedCharacter(ramp[2]),
                                     FixedCharacter(ramp[3]), FixedCharacter(ramp[4])};
    const RampFields rampFields{&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]};
    std::array<QString, 256> texts;
    QString previousTyped;
    QString previousKept;
    for (int lightness = 0; lightness < 256; ++lightness) {
        TypedText typed;
        put(lightness, defaultThresholds, rampFields, typed);
        put(lightness, defaultThresholds, rampFields, typed);
        // Neighbouring lightnesses mostly share a band: a document is built once per band.
        if (lightness == 0 || typed.text != previousTyped) {
            previousTyped = typed.text;
            previousKept = asPlainViewKeepsIt(typed.text);
        }
        texts[std::size_t(lightness)] = previousKept;
    }
    return texts;
}

QByteArray joinPieces(const LightnessMap& map, const std::array<QByteArray, 256>& pieces, const QByteArray& rowEnd)
{
    qint64 total = qint64(rowEnd.size()) * map.height;
    bool allTwoBytes = rowEnd.size() == 2;
    for (std::size_t L = 0; L < 256; ++L) {
        total += map.counts[L] * pieces[L].size();
        if (map.counts[L] > 0 && pieces[L].size() != 2)
            allTwoBytes = false;
    }
    QByteArray bytes(total, Qt::Uninitialized);
    char* out = bytes.data();
    const std::uint8_t* in = map.values.data();
    if (allTwoBytes) {
        // The usual case, a one-byte code page: each pixel is a two-byte store.
        std::array<std::uint16_t, 256> pairs{};
        for (std::size_t L = 0; L < 256; ++L) {
            if (pieces[L].size() == 2)
                std::memcpy(&pairs[L], pieces[L].constData(), 2);
        }
        for (int y = 0; y < map.height; ++y) {
            for (int x = 0; x < map.width; ++x) {
                std::memcpy(out, &pairs[*in++], 2);
                out += 2;
            }
            std::memcpy(out, rowEnd.constData(), 2);
            out += 2;
        }
        return bytes;
    }
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const QByteArray& piece = pieces[*in++];
            std::memcpy(out, piece.constData(), std::size_t(piece.size()));
            out += piece.size();
        }
        std::memcpy(out, rowEnd.constData(), std::size_t(rowEnd.size()));
        out += rowEnd.size();
    }
    return bytes;
}

QByteArray blackAndWhiteTextFile(const LightnessMap& map, const std::array<char32_t, 5>& ramp)
{
    if (map.height == 0)
        return {};  // an empty view: an empty file
    const std::array<QString, 256> texts = typedTextOfLightness(ramp);
    const PlainTextPiece rowEnd = plainTextPiece(QStringLiteral("\n"));
    std::array<PlainTextPiece, 256> pieces;
    bool codePage = true;
    for (std::size_t L = 0; L < 256; ++L) {
        pieces[L] = plainTextPiece(texts[L]);
        if (map.counts[L] > 0 && !pieces[L].windows1251)
            codePage = false;
    }
    std::array<QByteArray, 256> bytes;
    for (std::size_t L = 0; L < 256; ++L)
        bytes[L] = codePage ? pieces[L].windows1251.value_or(QByteArray()) : pieces[L].utf8;
    if (codePage)
        return joinPieces(map, bytes, *rowEnd.windows1251);
    return utf8ByteOrderMark + joinPieces(map, bytes, rowEnd.utf8);
}

QByteArray blackAndWhiteUtf8(const LightnessMap& map, const std::array<char32_t, 5>& ramp,
                             const std::function<QByteArray(const QByteArray&)>& escape)
{
    const std::array<QString, 256> texts = typedTextOfLightness(ramp);
    std::array<QByteArray, 256> pieces;
    for (std::size_t L = 0; L < 256; ++L)
        pieces[L] = escape(texts[L].toUtf8());
    return joinPieces(map, pieces, QByteArrayLiteral("\n"));
}

}  // namespace brisolt
