#pragma once
#include "engine/interfaces.h"
#include "ui/adapters/available_memory.h"
#include "ui/adapters/batching_pump.h"

#include <QPlainTextEdit>
#include <QString>

#include <string>

namespace brisolt {

// The engine's view of the plain view: typed characters wait in a queue until the pump
// inserts them, all at once, at the caret.
class PlainViewAdapter : public TextView, public PendingInput {
public:
    // memory: read when a render asks how many characters the view has room for.
    PlainViewAdapter(QPlainTextEdit* view, const AvailableMemory& memory) : view_(view), memory_(memory) {}

    void setFontSize(int points) override;
    void caretToEnd() override;
    void typeChar(char32_t character) override;
    // Inserts the queue without scrolling, and keeps the view from painting until present():
    // each showing of lines thousands of characters long costs tens of milliseconds.
    void flush() override;
    void present() override;
    std::size_t pendingWork() const override { return static_cast<std::size_t>(queued_.size()); }
    std::int64_t roomForCharacters() const override;

private:
    QPlainTextEdit* view_;
    const AvailableMemory& memory_;
    // Two characters per pixel: a standard string appends without a call into Qt.
    std::u16string queued_;
    // The queued text goes to the end of the text, not to where the caret stands now.
    bool queuedAtEnd_ = false;
    // Text went in since the view last showed its caret and painted.
    bool unshown_ = false;
};

// Sets the size of a view's whole font, within what a view can draw: larger glyphs would take
// gigabytes.
void setFontSizeOf(QWidget* view, int points);

}  // namespace brisolt
