#pragma once
#include "engine/interfaces.h"
#include "ui/adapters/available_memory.h"
#include "ui/adapters/batching_pump.h"
#include "ui/adapters/typed_text_queue.h"

#include <QPlainTextEdit>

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
    std::size_t pendingWork() const override { return queued_.size(); }
    std::int64_t roomForCharacters() const override;

private:
    QPlainTextEdit* view_;
    const AvailableMemory& memory_;
    TypedTextQueue queued_;
    // Text went in since the view last showed its caret and painted.
    bool unshown_ = false;
};

// Sets the size of a view's whole font, within what a view can draw: larger glyphs would take
// gigabytes.
void setFontSizeOf(QWidget* view, int points);

}  // namespace brisolt
