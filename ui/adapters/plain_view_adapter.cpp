#include "ui/adapters/plain_view_adapter.h"

#include "documents/colour_view_look.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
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

std::int64_t PlainViewAdapter::roomForCharacters() const
{
    return charactersThatFit(memory_.bytes(), view_->document()->characterCount(), plainViewCost);
}

void PlainViewAdapter::caretToEnd()
{
    queued_.moveToEnd([this] { flush(); });
}

void PlainViewAdapter::typeChar(char32_t character)
{
    queued_.append(character, u'\n');
}

void PlainViewAdapter::flush()
{
    if (queued_.empty()) {
        if (queued_.goesToEnd())
            view_->moveCursor(QTextCursor::End);
        queued_.clear();
        return;
    }
    QTextCursor cursor = queued_.insertionCursor(*view_);
    // What a render types is not an edit of the user's: it stays out of the undo history.
    QTextDocument* document = view_->document();
    document->setUndoRedoEnabled(false);
    {
        // Told of the new size, the view would lay its last screenful out again to size its
        // scroll bars; it is told when the text is shown.
        const QSignalBlocker quiet(document->documentLayout());
        cursor.insertText(QString::fromStdU16String(queued_.text()));
    }
    document->setUndoRedoEnabled(true);
    // The view's caret, where the text went in, has moved past it by itself; setting it would
    // lay the caret's line out at once.
    if (view_->textCursor() != cursor)
        view_->setTextCursor(cursor);
    if (!unshown_) {
        view_->viewport()->setUpdatesEnabled(false);
        unshown_ = true;
    }
    queued_.clear();
}

void PlainViewAdapter::present()
{
    if (!unshown_)
        return;
    unshown_ = false;
    QAbstractTextDocumentLayout* layout = view_->document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
    // The view finds the caret by laying out every line from its top line down, two
    // screenfuls at most: from the old top, those are lines nobody will see. A caret at the
    // end is found from the last screenful, which sizing the view has just laid out.
    if (view_->textCursor().atEnd())
        view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    view_->ensureCursorVisible();
    // Also schedules a paint of the whole view.
    view_->viewport()->setUpdatesEnabled(true);
}

}  // namespace brisolt
