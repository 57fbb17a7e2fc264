#include "ui/current_lines_layout.h"

#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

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

void CurrentLinesLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const QTextDocument* text = document();
    const QTextBlock block = text->findBlock(from);
    const bool withinOneBlock = block == text->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    if (withinOneBlock && block.isValid() && block.layout()->lineCount() == 0 && text->blockCount() == blockCount_) {
        emit updateBlock(block);
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    blockCount_ = text->blockCount();
}

}  // namespace brisolt
