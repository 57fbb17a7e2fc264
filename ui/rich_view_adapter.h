#pragma once
#include "engine/colour_interfaces.h"
#include "formats/coloured_runs.h"
#include "ui/available_memory.h"
#include "ui/batching_pump.h"

#include <QTextEdit>

#include <optional>
#include <utility>

namespace brisolt {

// The engine's view of the colour view. Typed characters are queued with the colour in force
// when they were typed, which is the colour in force at the next pump, and inserted by the
// pump as runs of one colour. Each carries the view's font as well, so it keeps the face and
// size it was typed in.
class RichViewAdapter : public ColourTextView, public PendingInput {
public:
    // memory: read when a render asks how many characters the view has room for.
    RichViewAdapter(QTextEdit* view, const AvailableMemory& memory);

    void setFontSize(int points) override;
    void caretToEnd() override;
    void typeChar(char32_t character) override;
    void hide() override;
    void show() override;
    void setInsertionColour(TColor colour) override { colour_ = colour; }
    void flush() override;
    // A hidden view shows nothing; a shown one keeps its scroll position.
    void present() override {}
    // Each run costs a format of its own; its characters cost little beside it.
    std::size_t pendingWork() const override { return queued_.size(); }
    std::int64_t roomForCharacters() const override;

private:
    void showCaret(const QTextCursor& cursor);

    QTextEdit* view_;
    const AvailableMemory& memory_;
    // The scroll bars' policies while a render holds them on.
    std::optional<std::pair<Qt::ScrollBarPolicy, Qt::ScrollBarPolicy>> heldScrollBars_;
    std::optional<TColor> colour_;
    ColouredRuns queued_;
    bool queuedAtEnd_ = false;
};

}  // namespace brisolt
