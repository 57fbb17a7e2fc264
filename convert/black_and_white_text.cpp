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

// The bytes of each pixel's text, chosen by its lightness, and a row's end after each row, in
// a single pass over the pixels.
void writePixelTexts(const QImage& picture, const std::array<QByteArray, 256>& textOfLightness,
                     const QByteArray& rowEnd, ChunkedOutput& output, const RowDone& rowDone)
{
    const int width = picture.width();
    qsizetype longest = 0;
    bool allTwoBytes = rowEnd.size() == 2;
    for (const QByteArray& text : textOfLightness) {
        longest = std::max(longest, text.size());
        allTwoBytes = allTwoBytes && text.size() == 2;
    }
    const qsizetype rowMost = longest * width + rowEnd.size();
    // The usual case, a one-byte code page, makes each pixel one two-byte store.
    std::array<std::uint16_t, 256> pairs{};
    if (allTwoBytes) {
        for (std::size_t L = 0; L < 256; ++L)
            std::memcpy(&pairs[L], textOfLightness[L].constData(), 2);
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
                const QByteArray& text = textOfLightness[std::size_t(Lightness(engineColour(row[x])))];
                std::memcpy(out, text.constData(), std::size_t(text.size()));
                out += text.size();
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
    const PlainTextEncodings rowEnd = plainTextEncodings(QStringLiteral("\n"));
    std::array<PlainTextEncodings, 256> encodings;
    bool everyTextInCodePage = true;
    for (std::size_t L = 0; L < 256; ++L) {
        // Each encoding starts a code page converter: once per band is enough.
        encodings[L] = L > 0 && texts[L] == texts[L - 1] ? encodings[L - 1] : plainTextEncodings(texts[L]);
        everyTextInCodePage = everyTextInCodePage && encodings[L].windows1251;
    }
    // The file is in the code page unless a character the picture uses has no byte there.
    bool codePage = true;
    if (!everyTextInCodePage) {
        const std::array<bool, 256> present = lightnessesIn(picture);
        for (std::size_t L = 0; L < 256; ++L)
            codePage = codePage && (!present[L] || encodings[L].windows1251);
    }
    std::array<QByteArray, 256> bytes;
    for (std::size_t L = 0; L < 256; ++L)
        bytes[L] = codePage ? encodings[L].windows1251.value_or(QByteArray()) : encodings[L].utf8;
    if (codePage) {
        writePixelTexts(picture, bytes, *rowEnd.windows1251, output, rowDone);
        return;
    }
    output.append(utf8ByteOrderMark);
    writePixelTexts(picture, bytes, rowEnd.utf8, output, rowDone);
}

void writeBlackAndWhiteUtf8(const QImage& picture, const std::array<char32_t, 5>& ramp,
                            const std::function<QByteArray(const QByteArray&)>& escape, ChunkedOutput& output,
                            const RowDone& rowDone)
{
    const std::array<QString, 256> texts = typedTextOfLightness(ramp);
    std::array<QByteArray, 256> bytes;
    for (std::size_t L = 0; L < 256; ++L)
        bytes[L] = escape(texts[L].toUtf8());
    writePixelTexts(picture, bytes, QByteArrayLiteral("\n"), output, rowDone);
}

}  // namespace brisolt
