#pragma once
#include "documents/typed_text.h"
#include "engine/interfaces.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>

namespace brisolt {

// What a render typed into a view since the last pump, waiting to go in at once, and where it
// goes: where the view's caret stands, or at the end of the text once the render moved the
// caret there.
class TypedTextQueue {
public:
    // Appends a character in UTF-16, the render's line break as lineBreakUnit; returns the
    // number of units appended. Inline: a render types a character at a time.
    int append(char32_t character, char16_t lineBreakUnit)
    {
        if (character == lineBreak) {
            text_.push_back(lineBreakUnit);
            return 1;
        }
        appendCodePoint(text_, character);
        return QChar::requiresSurrogates(character) ? 2 : 1;
    }
    // The queued text goes to the end of the text from now on. flushAtCaret() inserts the text
    // queued while the caret stood elsewhere first: it must land there.
    template <typename Flush>
    void moveToEnd(Flush flushAtCaret)
    {
        if (!text_.empty() && !atEnd_)
            flushAtCaret();
        atEnd_ = true;
    }
    // Where the queued text goes in the view.
    QTextCursor insertionCursor(const QPlainTextEdit& view) const;
    bool goesToEnd() const { return atEnd_; }

    const std::u16string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }
    // Emptied once inserted, not released: the next batch is about as long. The next text goes
    // to the caret again.
    void clear();

private:
    // A standard string appends without a call into Qt.
    std::u16string text_;
    bool atEnd_ = false;
};

}  // namespace brisolt
