#include "ui/colour_view/current_lines_layout.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

namespace brisolt {

QRectF CurrentLinesLayout::blockBoundingRect(const QTextBlock& block) const
{
    QTextLayout* layout = block.isValid() && block.blockNumber() != blockInQtsChange_ ? block.layout() : nullptr;
    if (layout && layout->lineCount() > 0) {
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
    const bool withinOneBlock = block.isValid() && text->blockCount() == blockCount_
                                && block == text->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    const auto* view = dynamic_cast<const QWidget*>(paintDevice());
    if (withinOneBlock && (block.layout()->lineCount() == 0 || (view && !view->isVisible()))) {
        block.layout()->clearLayout();
        // As Qt's layout asks after a change over several blocks: the views find the block's
        // rectangle only when they paint, rather than lay it out now to find it.
        requestUpdate();
        return;
    }
    blockInQtsChange_ = withinOneBlock ? block.blockNumber() : -1;
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    blockInQtsChange_ = -1;
    blockCount_ = text->blockCount();
}

}  // namespace brisolt
