#include "ui/current_lines_layout.h"

#include <QTextBlock>
#include <QTextLayout>

namespace brisolt {

QRectF CurrentLinesLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (QTextLayout* layout = block.isValid() ? block.layout() : nullptr; layout && layout->lineCount() > 0) {
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        // An input method's text being composed is laid out within the block's text.
        const int laidOut = block.length() - 1 + int(layout->preeditAreaText().size());
        // Qt's layout lays out a block with no lines when asked for its rectangle.
        if (last.textStart() + last.textLength() != laidOut)
            layout->clearLayout();
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

}  // namespace brisolt
