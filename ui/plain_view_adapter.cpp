#include "plain_view_adapter.h"

#include "coloured_runs.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace brisolt {
void setFontSizeOf(QWidget* view, int points)
{
    QFont font = view->font();
    font.setPointSize(std::clamp(points, 1, largestFontSize));
    view->setFont(font);
}

void PlainViewAdapter::setFontSize(int points)
{
    setFontSizeOf(view_, points);
}

void PlainViewAdapter::caretToEnd()
{
    // Text queued while the caret stood elsewhere must land there before the caret moves.
    if (!queued_.isEmpty() && !queuedAtEnd_)
        flush();
    queuedAtEnd_ = true;
}

void PlainViewAdapter::typeChar(char32_t character)
{
    if (character == lineBreak)
        queued_ += u'\n';
    else
        appendCodePoint(queued_, character);
}

void PlainViewAdapter::flush()
{
    if (queued_.isEmpty()) {
        if (queuedAtEnd_)
            view_->moveCursor(QTextCursor::End);
        queuedAtEnd_ = false;
        return;
    }
    QTextCursor cursor = view_->textCursor();
    if (queuedAtEnd_)
        cursor.movePosition(QTextCursor::End);
    // What a render types is not an edit of the user's: it stays out of the undo history.
    QTextDocument* document = view_->document();
    document->setUndoRedoEnabled(false);
    cursor.insertText(queued_);
    document->setUndoRedoEnabled(true);
    view_->setTextCursor(cursor);
    queued_.clear();
    queuedAtEnd_ = false;
}

}  // namespace brisolt
