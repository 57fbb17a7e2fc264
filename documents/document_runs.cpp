#include "documents/document_runs.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>

namespace brisolt {

DocumentRuns::DocumentRuns(const QTextDocument& document, const QColor& unformattedColour)
    : document_(document), formats_(document.allFormats()),
      unformattedColour_(unformattedColour.isValid() ? std::optional<QRgb>(unformattedColour.rgb()) : std::nullopt),
      runFormats_(std::size_t(formats_.size()))
{
}

Face DocumentRuns::defaultFace() const
{
    return faceOf(document_.defaultFont());
}

void DocumentRuns::walk(StyledRunSink& sink) const
{
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        // The break between two blocks is the next block's separator, in its format.
        if (block.position() > 0)
            sink.paragraphBreak(formatOf(block.charFormatIndex()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            sink.text(fragment.text(), formatOf(fragment.charFormatIndex()));
        }
    }
}

const RunFormat& DocumentRuns::formatOf(int formatIndex) const
{
    const bool known = formatIndex >= 0 && formatIndex < formats_.size();
    std::optional<RunFormat>& format = known ? runFormats_[std::size_t(formatIndex)] : unknownFormat_;
    if (format)
        return *format;
    // Never unknown: Qt gives each fragment a format. The document's default font is already
    // resolved into the formats it holds.
    const QTextCharFormat charFormat = known ? formats_.at(formatIndex).toCharFormat() : QTextCharFormat();
    std::optional<QRgb> colour = unformattedColour_;
    if (charFormat.hasProperty(QTextFormat::ForegroundBrush) && charFormat.foreground().style() != Qt::NoBrush)
        colour = charFormat.foreground().color().rgb();
    format = runFormatOf(charFormat.font(), colour);
    return *format;
}

}  // namespace brisolt
