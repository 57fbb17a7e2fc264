/*
 * Converts a document's character formats to run formats on demand: the constructor takes the
 * format list and makes one empty slot for each, and formatOf() fills a slot at its first request
 * and then returns a reference into it. The slots are never added to, so these references stay
 * good as long as the cache lives.
 */
#include "documents/run_format_cache.h"

#include <QTextCharFormat>

namespace brisolt {

RunFormatCache::RunFormatCache(const QTextDocument& document, Colours colours, std::optional<QRgb> unformattedColour)
    : formats_(document.allFormats()), colours_(colours), unformattedColour_(unformattedColour),
      converted_(std::size_t(formats_.size()))
{
}

const RunFormat& RunFormatCache::formatOf(int formatIndex) const
{
    const bool known = formatIndex >= 0 && formatIndex < formats_.size();
    // Indexes out of range, negative ones included, share the slot unknown_.
    std::optional<RunFormat>& format = known ? converted_[std::size_t(formatIndex)] : unknown_;
    if (format)
        return *format;
    // The document's default font is already resolved into the formats it holds.
    const QTextCharFormat charFormat = known ? formats_.at(formatIndex).toCharFormat() : QTextCharFormat();
    std::optional<QRgb> colour;
    std::optional<QRgb> background;
    if (colours_ == Colours::kept) {
        colour = unformattedColour_;
        // A brush of style NoBrush counts as no colour, so unformattedColour_ stays.
        if (charFormat.hasProperty(QTextFormat::ForegroundBrush) && charFormat.foreground().style() != Qt::NoBrush)
            colour = charFormat.foreground().color().rgb();
        if (charFormat.hasProperty(QTextFormat::BackgroundBrush) && charFormat.background().style() != Qt::NoBrush)
            background = charFormat.background().color().rgb();
    }
    format = runFormatOf(charFormat.font(), colour);
    format->background = background;
    return *format;
}

}  // namespace brisolt
