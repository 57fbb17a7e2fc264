/*
 * Hands a Qt document to a sink in reading order: walk() goes through the blocks and their
 * fragments, and formats_ turns the format index of each into a run format.
 */
#include "documents/document_runs.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>

namespace brisolt {

DocumentRuns::DocumentRuns(const QTextDocument& document, std::optional<QRgb> unformattedColour)
    : document_(document), formats_(document, RunFormatCache::Colours::kept, unformattedColour)
{
}

Face DocumentRuns::defaultFace() const
{
    return faceOf(document_.defaultFont());
}

void DocumentRuns::walk(StyledRunSink& sink) const
{
    // The first block starts at position 0, so three blocks give two breaks; a later empty block
    // has no fragments and gives its break alone.
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        // The break between two blocks is the next block's separator, in its format.
        if (block.position() > 0)
            sink.paragraphBreak(formats_.formatOf(block.charFormatIndex()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            sink.text(fragment.text(), formats_.formatOf(fragment.charFormatIndex()));
        }
    }
}

}  // namespace brisolt
