#include "convert/black_and_white_runs.h"

#include "documents/typed_text.h"
#include "documents/plain_text_file.h"
#include "engine/stand_ins.h"
#include "engine/tone_ramp.h"
#include "pictures/image_pixels.h"

#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace brisolt {
namespace {

// The text as the plain view keeps it and the window saves it: its document holds line and
// paragraph separators as line breaks.
QString asPlainViewKeepsIt(const QString& typed)
{
    QTextDocument document;
    QTextCursor(&document).insertText(typed);
    return documentText(document);
}

// What the render types for each lightness: the tone ramp's character twice (a pixel is typed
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
        typeToneCharacter(lightness, defaultThresholds, rampFields, typed);
        typeToneCharacter(lightness, defaultThresholds, rampFields, typed);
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

}  // namespace

RenderedBlackAndWhiteRuns::RenderedBlackAndWhiteRuns(const QImage& picture, const std::array<char32_t, 5>& ramp,
                                                     RowDone rowDone)
    : picture_(picture), rowDone_(std::move(rowDone)), textOfLightness_(typedTextOfLightness(ramp))
{
}

void RenderedBlackAndWhiteRuns::walk(StyledRunSink& sink) const
{
    const RunFormat plain;
    std::vector<std::uint8_t> lightnesses(std::size_t(picture_.width()));
    for (int y = 0; y < picture_.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
        for (std::size_t x = 0; x < lightnesses.size(); ++x)
            lightnesses[x] = std::uint8_t(lightnessOf(engineColour(row[x])));
        sink.piecesInOrder(textOfLightness_, lightnesses, plain);
        sink.paragraphBreak(plain);
        if (rowDone_)
            rowDone_(y);
    }
}

}  // namespace brisolt
