#include "rich_view_adapter.h"

#include "control_adapters.h"
#include "plain_view_adapter.h"

#include <QTextCursor>

namespace brisolt {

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
    if (queued_.empty() || queued_.back().colour != colour_)
        queued_.push_back({colour_, {}});
    if (character == lineBreak)
        queued_.back().text += QChar::ParagraphSeparator;
    else
        appendCodePoint(queued_.back().text, character);
}

void RichViewAdapter::hide()
{
    passFocusToWindow(view_);
    view_->hide();
}

void RichViewAdapter::show()
{
    view_->show();
}

void RichViewAdapter::flush()
{
    QTextCursor cursor = view_->textCursor();
    if (queuedAtEnd_)
        cursor.movePosition(QTextCursor::End);
    queuedAtEnd_ = false;
    if (queued_.empty()) {
        view_->setTextCursor(cursor);
        return;
    }

    QTextCharFormat format = cursor.charFormat();
    format.setFont(view_->font(), QTextCharFormat::FontPropertiesAll);
    QTextDocument* document = view_->document();
    // What a render types is not an edit of the user's: it stays out of the undo history.
    document->setUndoRedoEnabled(false);
    cursor.beginEditBlock();
    for (const Run& run : queued_) {
        if (run.colour) {
            const TColor c = *run.colour;
            format.setForeground(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
        cursor.insertText(run.text, format);
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    view_->setTextCursor(cursor);
    queued_.clear();
}

}  // namespace brisolt
