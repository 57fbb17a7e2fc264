#include "ui/adapters/rich_view_adapter.h"

#include "ui/adapters/control_adapters.h"
#include "ui/adapters/plain_view_adapter.h"

#include <QScrollBar>
#include <QTextCursor>

namespace brisolt {

RichViewAdapter::RichViewAdapter(ColourTextEdit* view, const AvailableMemory& memory) : view_(view), memory_(memory)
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
    queued_.moveToEnd([this] { flush(); });
}

void RichViewAdapter::setInsertionColour(RgbColour colour)
{
    colour_ = CharacterColours::ofRgb(colour & 0xFFFFFF);
}

void RichViewAdapter::typeChar(char32_t character)
{
    // A colour for each UTF-16 unit, both halves of a surrogate pair included.
    queuedColours_.push_back(colour_);
    if (queued_.append(character, QChar::ParagraphSeparator) == 2)
        queuedColours_.push_back(colour_);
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
    // What is still queued goes in while the view is hidden, where taking text costs it a fifth
    // of what it costs shown.
    flush();
    // The view finds the caret by laying out every line from its top line down: from the old
    // top, those are lines nobody will see. A caret at the end is found from the last screenful,
    // which showing the view lays out to size its scroll bars.
    if (view_->textCursor().atEnd())
        view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    view_->show();
    if (heldScrollBars_) {
        view_->setHorizontalScrollBarPolicy(heldScrollBars_->first);
        view_->setVerticalScrollBarPolicy(heldScrollBars_->second);
        heldScrollBars_.reset();
    }
    view_->ensureCursorVisible();
}

void RichViewAdapter::flush()
{
    QTextCursor cursor = queued_.insertionCursor(*view_);
    if (queued_.empty()) {
        queued_.clear();
        showCaret(cursor);
        return;
    }

    // The view's whole font, over whatever look the text before it has; no colour of a format's
    // own, as the view keeps the colours beside the text. Art is a grid of characters: it is
    // laid out without the kerning and ligatures of shaping wherever its script does without,
    // which also takes a third of a render's time.
    QTextCharFormat look = cursor.charFormat();
    look.setFont(view_->font(), QTextCharFormat::FontPropertiesAll);
    look.setFontStyleStrategy(QFont::StyleStrategy(look.fontStyleStrategy() | QFont::PreferNoShaping));
    look.clearForeground();
    // What a render types is not an edit of the user's: it stays out of the undo history.
    view_->insertColoured(cursor, QString::fromStdU16String(queued_.text()), queuedColours_, look);
    showCaret(cursor);
    queued_.clear();
    queuedColours_.clear();
}

void RichViewAdapter::showCaret(const QTextCursor& cursor)
{
    // The view's caret, where the text went in, has moved past it by itself. Setting it would
    // scroll to it, and that lays out the whole text up to it at once.
    if (view_->textCursor() != cursor)
        view_->setTextCursor(cursor);
}

}  // namespace brisolt
