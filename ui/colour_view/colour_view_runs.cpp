/*
 * Walks a stretch of a document block by block, sending a sink each line break and then the line's
 * text. Looks come from the block's and fragments' formats, stripped of colour; colours come from
 * a separate store indexed by document position, so both must describe the same text. Each
 * paragraph is first cut into stretches of equal look, and walkInColours then splits those by
 * colour.
 */
#include "ui/colour_view/colour_view_runs.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>

#include <algorithm>

namespace brisolt {

ColourViewRuns::ColourViewRuns(const QTextDocument& document, const CharacterColours& colours,
                               std::optional<QRgb> unformattedColour, int from, std::optional<int> to)
    : document_(document), colours_(colours), formats_(document, RunFormatCache::Colours::leftOut),
      unformattedColour_(unformattedColour), from_(from), to_(to.value_or(document.characterCount() - 1))
{
}

Face ColourViewRuns::defaultFace() const
{
    return faceOf(document_.defaultFont());
}

void ColourViewRuns::walk(StyledRunSink& sink) const
{
    // A block starting exactly at to_ still counts, as the break before it lies in the range: for
    // "ab", break, "cd" with to_ 3, the break at 2 is handed on and then no text.
    for (QTextBlock block = document_.findBlock(from_); block.isValid() && block.position() <= to_;
         block = block.next()) {
        const int position = block.position();
        // The break before a line is the character ending the line above, in the new line's format.
        if (position > from_) {
            RunFormat format = formats_.formatOf(block.charFormatIndex());
            format.colour = colourOf(colours_.at(std::size_t(position - 1)));
            sink.paragraphBreak(format);
        }
        // Clips the range to offsets in the block; length() counts the closing separator, which is
        // left out here.
        walkParagraph(block, std::max(from_ - position, 0), std::min(to_ - position, block.length() - 1), sink);
    }
}

void ColourViewRuns::walkParagraph(const QTextBlock& block, int start, int end, StyledRunSink& sink) const
{
    if (start >= end)
        return;
    const QString text = block.text();
    const std::size_t position = std::size_t(block.position());
    // Runs of one format are handed on together, in runs of one colour.
    const auto walkFormat = [&](const RunFormat& format, int formatStart, int formatEnd) {
        const std::size_t first = position + std::size_t(formatStart);
        walkInColours(QStringView(text).sliced(formatStart, formatEnd - formatStart),
                      [&](qsizetype i) { return colours_.at(first + std::size_t(i)); }, format, unformattedColour_,
                      sink);
    };

    const RunFormat* format = nullptr;
    int formatStart = start;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int fragmentStart = std::max(fragment.position() - int(position), start);
        const int fragmentEnd = std::min(fragment.position() + fragment.length() - int(position), end);
        if (fragmentStart >= fragmentEnd)
            continue;
        // The pointer kept to this format is read after later formatOf calls, so the cache must
        // not move its entries.
        const RunFormat& fragmentFormat = formats_.formatOf(fragment.charFormatIndex());
        // Fragments differing only in what RunFormat leaves out, such as colour, join one run.
        if (format && *format == fragmentFormat)
            continue;
        if (format)
            walkFormat(*format, formatStart, fragmentStart);
        format = &fragmentFormat;
        formatStart = fragmentStart;
    }
    if (format)
        walkFormat(*format, formatStart, end);
}

std::optional<QRgb> ColourViewRuns::colourOf(CharacterColours::Word word) const
{
    if (CharacterColours::isAutomatic(word))
        return unformattedColour_;
    return QRgb(word);
}

}  // namespace brisolt
