#pragma once
#include "engine/colour_interfaces.h"
#include "ui/adapters/available_memory.h"
#include "ui/adapters/batching_pump.h"
#include "ui/adapters/typed_text_queue.h"
#include "ui/colour_view/colour_text_edit.h"

#include <optional>
#include <utility>
#include <vector>

namespace brisolt {

// The engine's view of the colour view. Typed characters are queued with the colour in force
// when they were typed, which is the colour in force at the next pump, and inserted by the
// pump all at once, each in its colour. They take the view's font as well, so they keep the face
// and size they were typed in.
class RichViewAdapter : public ColourTextView, public PendingInput {
public:
    // memory: read when a render asks how many characters the view has room for.
    RichViewAdapter(ColourTextEdit* view, const AvailableMemory& memory);

    void setFontSize(int points) override;
    void caretToEnd() override;
    void typeChar(char32_t character) override;
    void hide() override;
    void show() override;
    void setInsertionColour(RgbColour colour) override;
    void flush() override;
    // A hidden view shows nothing; a shown one keeps its scroll position.
    void present() override {}
    std::size_t pendingWork() const override { return queued_.size(); }
    std::int64_t roomForCharacters() const override;

private:
    void showCaret(const QTextCursor& cursor);

    ColourTextEdit* view_;
    const AvailableMemory& memory_;
    // The scroll bars' policies while a render holds them on.
    std::optional<std::pair<Qt::ScrollBarPolicy, Qt::ScrollBarPolicy>> heldScrollBars_;
    // The insertion colour; the view's text colour until a render sets one.
    ColourTextEdit::Colour colour_ = CharacterColours::automatic;
    TypedTextQueue queued_;
    // A colour for each UTF-16 unit queued, both halves of a surrogate pair included.
    std::vector<ColourTextEdit::Colour> queuedColours_;
};

}  // namespace brisolt
