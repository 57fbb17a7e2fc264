/*
 * Places the queued text at the view's caret or the document's end, and resets both text and
 * destination.
 */
#include "ui/adapters/typed_text_queue.h"

namespace brisolt {

QTextCursor TypedTextQueue::insertionCursor(const QPlainTextEdit& view) const
{
    QTextCursor cursor = view.textCursor();
    if (atEnd_)
        cursor.movePosition(QTextCursor::End);
    return cursor;
}

void TypedTextQueue::clear()
{
    text_.clear();
    atEnd_ = false;
}

}  // namespace brisolt
