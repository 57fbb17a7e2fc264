#pragma once
// The colour view's text, or a stretch of it, walked as styled runs: each run of one look (the
// document's formats) and one colour (the view's colours), each line break in the look of the
// line it starts and in its own colour.
#include "documents/run_format_cache.h"
#include "documents/styled_runs.h"
#include "ui/colour_view/character_colours.h"

#include <QColor>
#include <QList>
#include <QTextDocument>
#include <QTextFormat>

#include <optional>
#include <vector>

namespace brisolt {

class ColourViewRuns : public StyledRuns {
public:
    // The characters from position `from` up to `to`, or to the end of the text. Characters of
    // the automatic colour are written in unformattedColour when there is one (the colour the
    // view shows them in). The document and colours must stay unchanged while this lives.
    ColourViewRuns(const QTextDocument& document, const CharacterColours& colours,
                   std::optional<QRgb> unformattedColour, int from = 0, std::optional<int> to = std::nullopt);
    Face defaultFace() const override;
    void walk(StyledRunSink& sink) const override;

private:
    std::optional<QRgb> colourOf(CharacterColours::Word word) const;
    // Hands on one paragraph's text, from `start` to `end` in its block, in runs.
    void walkParagraph(const QTextBlock& block, int start, int end, StyledRunSink& sink) const;

    const QTextDocument& document_;
    const CharacterColours& colours_;
    // The document's formats without their colours, which the view keeps beside the text.
    const RunFormatCache formats_;
    const std::optional<QRgb> unformattedColour_;
    const int from_;
    const int to_;
};

// Hands on text of one format in runs of one colour, colourAt(i) the word of text[i]: characters
// of colours of their own in batches, those of the automatic colour apart in the automatic
// colour, or in unformattedColour when there is one.
template <typename ColourAt>
void walkInColours(QStringView text, ColourAt colourAt, const RunFormat& format, std::optional<QRgb> unformattedColour,
                   StyledRunSink& sink)
{
    std::vector<ColouredRun> batch;
    qsizetype batchStart = 0;
    const auto handOnBatch = [&](qsizetype upTo) {
        if (!batch.empty())
            sink.textsInColours(text.sliced(batchStart, upTo - batchStart), format, batch);
        batch.clear();
    };
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length;) {
        const CharacterColours::Word word = colourAt(i);
        qsizetype next = i + 1;
        // The second half of a character written as a surrogate pair goes with the first.
        while (next < length && (colourAt(next) == word || text.at(next).isLowSurrogate()))
            ++next;
        if (!CharacterColours::isAutomatic(word) || unformattedColour) {
            if (batch.empty())
                batchStart = i;
            batch.push_back({CharacterColours::isAutomatic(word) ? *unformattedColour : QRgb(word), next - batchStart});
        } else {
            handOnBatch(i);
            RunFormat automatic = format;
            automatic.colour.reset();
            sink.text(text.sliced(i, next - i), automatic);
        }
        i = next;
    }
    handOnBatch(length);
}

}  // namespace brisolt
