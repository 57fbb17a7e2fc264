#include "ui/colour_view/colour_view_runs.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>

#include <algorithm>

namespace brisolt {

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

void ColourViewRuns::walkParagraph(const QTextBlock& block, int start, int end, StyledRunSink& sink) const
{
    if (start >= end)
        return;
    const QString text = block.text();
    const std::size_t position = std::size_t(block.position());
    // Runs of one look are handed on together, in runs of one colour.
    const auto walkLook = [&](const RunFormat& look, int lookStart, int lookEnd) {
        const std::size_t first = position + std::size_t(lookStart);
        walkInColours(QStringView(text).sliced(lookStart, lookEnd - lookStart),
                      [&](qsizetype i) { return colours_.at(first + std::size_t(i)); }, look, unformattedColour_, sink);
    };

    const RunFormat* look = nullptr;
    int lookStart = start;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int fragmentStart = std::max(fragment.position() - int(position), start);
        const int fragmentEnd = std::min(fragment.position() + fragment.length() - int(position), end);
        if (fragmentStart >= fragmentEnd)
            continue;
        const RunFormat& fragmentLook = lookOf(fragment.charFormatIndex());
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
