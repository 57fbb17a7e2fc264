#include "ui/rich_view_adapter.h"

#include "ui/control_adapters.h"
#include "ui/plain_view_adapter.h"

#include <QTextCursor>

namespace brisolt {

RichViewAdapter::RichViewAdapter(QTextEdit* view, const AvailableMemory& memory) : view_(view), memory_(memory)
{
    // Left to right, as a picture reads. Left to Qt, the direction of every paragraph would be
    // found by scanning its text, and a row of art holds no letter that decides it: each batch
    // typed at the end would have every row of the document scanned to its end again.
    QTextDocument* document = view->document();
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
}

std::int64_t RichViewAdapter::roomForCharacters() const
{
    return charactersThatFit(memory_.bytes(), view_->document()->characterCount(), colourViewCost);
}

void RichViewAdapter::setFontSize(int points)
{
    setFontSizeOf(view_, points);
}

void RichViewAdapter::caretToEnd()
{
    if (!queued_.empty() && !queuedAtEnd_)
        flush();
    queuedAtEnd_ = true;
}

void RichViewAdapter::typeChar(char32_t character)
{
    queued_.type(character, colour_);
}

void RichViewAdapter::hide()
{
    passFocusToWindow(view_);
    // A scroll bar that appears narrows the view, and Qt lays the whole text out again for
    // the new width, however far a render has gone: the bars stay put until the view is
    // shown, when the text needs them anyway.
    heldScrollBars_ = {view_->horizontalScrollBarPolicy(), view_->verticalScrollBarPolicy()};
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->hide();
}

void RichViewAdapter::show()
{
    view_->show();
    if (heldScrollBars_) {
        view_->setHorizontalScrollBarPolicy(heldScrollBars_->first);
        view_->setVerticalScrollBarPolicy(heldScrollBars_->second);
        heldScrollBars_.reset();
    }
}

void RichViewAdapter::flush()
{
    QTextCursor cursor = view_->textCursor();
    if (queuedAtEnd_)
        cursor.movePosition(QTextCursor::End);
    queuedAtEnd_ = false;
    if (queued_.empty()) {
        showCaret(cursor);
        return;
    }

    QTextDocument* document = view_->document();
    // What a render types is not an edit of the user's: it stays out of the undo history.
    document->setUndoRedoEnabled(false);
    queued_.insertAt(cursor, view_->font());
    document->setUndoRedoEnabled(true);
    showCaret(cursor);
    queued_.clear();
}

void RichViewAdapter::showCaret(const QTextCursor& cursor)
{
    // The view's caret, where the text went in, has moved past it by itself. Setting it would
    // scroll to it, and that lays out the whole text up to it at once.
    if (view_->textCursor() != cursor)
        view_->setTextCursor(cursor);
}

}  // namespace brisolt
