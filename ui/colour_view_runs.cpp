/*
 * Replays a range of a text document into a sink as paragraph breaks and runs of text, with looks
 * taken from the document's character formats and colours from a separate store held per
 * character. walk() goes block by block, walkParagraph() joins neighbouring fragments of equal
 * look, and walkInColours() splits such a stretch by colour. Looks are worked out on first use and
 * kept by format index, so the formats copied at construction must still match the document when
 * it is walked.
 */
#include "ui/colour_view_runs.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>

#include <algorithm>

namespace brisolt {

// The range runs from `from` up to but not including `to`. Without `to` it stops before the
// separator that ends the last block: "abc" counts 4 characters, so `to` becomes 3.
ColourViewRuns::ColourViewRuns(const QTextDocument& document, const CharacterColours& colours,
                               const QColor& unformattedColour, int from, std::optional<int> to)
    : document_(document), colours_(colours), formats_(document.allFormats()),
      unformattedColour_(unformattedColour.isValid() ? std::optional<QRgb>(unformattedColour.rgb()) : std::nullopt),
      from_(from), to_(to.value_or(document.characterCount() - 1)), looks_(std::size_t(formats_.size()))
{
}

Face ColourViewRuns::defaultFace() const
{
    return faceOf(document_.defaultFont());
}

void ColourViewRuns::walk(StyledRunSink& sink) const
{
    // A block starting exactly at to_ is still visited, because the break before it lies inside
    // the range. With "abc", a break and "de", and to_ at 4, the second block gives its break and
    // no text.
    for (QTextBlock block = document_.findBlock(from_); block.isValid() && block.position() <= to_;
         block = block.next()) {
        const int position = block.position();
        // The break before a line is the character ending the line above, in the new line's look.
        if (position > from_) {
            RunFormat format = lookOf(block.charFormatIndex());
            format.colour = colourOf(colours_.at(std::size_t(position - 1)));
            sink.paragraphBreak(format);
        }
        walkParagraph(block, std::max(from_ - position, 0), std::min(to_ - position, block.length() - 1), sink);
    }
}

void walkInColours(QStringView text, std::span<const CharacterColours::Word> colours, const RunFormat& look,
                   std::optional<QRgb> unformattedColour, StyledRunSink& sink)
{
    // Neighbouring coloured runs gather in one batch, their ends counted from batchStart. With no
    // unformatted colour, "abcd" in red, red, automatic, blue gives "ab" with red ending at 2,
    // then "c" as plain text, then "d" with blue ending at 1.
    std::vector<ColouredRun> batch;
    qsizetype batchStart = 0;
    const auto handOnBatch = [&](qsizetype upTo) {
        if (!batch.empty())
            sink.textsInColours(text.sliced(batchStart, upTo - batchStart), look, batch);
        batch.clear();
    };
    const auto length = qsizetype(colours.size());
    for (qsizetype i = 0; i < length;) {
        const CharacterColours::Word word = colours[std::size_t(i)];
        qsizetype next = i + 1;
        // The second half of a character written as a surrogate pair goes with the first.
        while (next < length && (colours[std::size_t(next)] == word || text.at(next).isLowSurrogate()))
            ++next;
        if (!CharacterColours::isAutomatic(word) || unformattedColour) {
            if (batch.empty())
                batchStart = i;
            batch.push_back({CharacterColours::isAutomatic(word) ? *unformattedColour : QRgb(word), next - batchStart});
        } else {
            // The batch goes out before the automatic run, or the sink would receive the text out
            // of order.
            handOnBatch(i);
            RunFormat automatic = look;
            automatic.colour.reset();
            sink.text(text.sliced(i, next - i), automatic);
        }
        i = next;
    }
    handOnBatch(length);
}

void ColourViewRuns::walkParagraph(const QTextBlock& block, int start, int end, StyledRunSink& sink) const
{
    if (start >= end)
        return;
    const QString text = block.text();
    const std::size_t position = std::size_t(block.position());
    std::vector<CharacterColours::Word> colours;
    // Runs of one look are handed on together, in runs of one colour.
    const auto walkLook = [&](const RunFormat& look, int lookStart, int lookEnd) {
        colours.resize(std::size_t(lookEnd - lookStart));
        colours_.copy(position + std::size_t(lookStart), colours);
        walkInColours(QStringView(text).sliced(lookStart, lookEnd - lookStart), colours, look, unformattedColour_, sink);
    };

    const RunFormat* look = nullptr;
    int lookStart = start;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int fragmentStart = std::max(fragment.position() - int(position), start);
        const int fragmentEnd = std::min(fragment.position() + fragment.length() - int(position), end);
        if (fragmentStart >= fragmentEnd)
            continue;
        // The reference stays good while later fragments are looked up: looks_ has its full size
        // from the start and its entries are filled in place.
        const RunFormat& fragmentLook = lookOf(fragment.charFormatIndex());
        // Looks are compared by value, since different format indexes can give the same look.
        // Fragments of 3, 2 and 4 characters in looks A, A and B become A over 0 to 5 and B over 5
        // to 9.
        if (look && *look == fragmentLook)
            continue;
        if (look)
            walkLook(*look, lookStart, fragmentStart);
        look = &fragmentLook;
        lookStart = fragmentStart;
    }
    if (look)
        walkLook(*look, lookStart, end);
}

std::optional<QRgb> ColourViewRuns::colourOf(CharacterColours::Word word) const
{
    if (CharacterColours::isAutomatic(word))
        return unformattedColour_;
    return QRgb(word);
}

// An index outside the copied formats gets one shared look, made from an empty character format.
const RunFormat& ColourViewRuns::lookOf(int formatIndex) const
{
    const bool known = formatIndex >= 0 && formatIndex < formats_.size();
    std::optional<RunFormat>& look = known ? looks_[std::size_t(formatIndex)] : unknownLook_;
    if (!look) {
        // The document's default font is already resolved into the formats it holds.
        const QTextCharFormat format = known ? formats_.at(formatIndex).toCharFormat() : QTextCharFormat();
        look = runFormatOf(format.font(), std::nullopt);
    }
    return *look;
}

}  // namespace brisolt
