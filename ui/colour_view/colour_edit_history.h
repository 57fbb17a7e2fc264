#pragma once
// Undoing and redoing an edit of the colour view brings its colours back with its text: Qt's
// undo history keeps the text, and an item of ours beside it, in the same step, the colours that
// the edit took away and put in.
#include "ui/colour_view/character_colours.h"

#include <QAbstractUndoItem>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace brisolt {

// The colours of one edit, filled in as the view follows it.
struct ColourEdit {
    int position = 0;
    std::vector<CharacterColours::Word> removed;
    std::vector<CharacterColours::Word> added;
};

// Hands the colours to put back to `give` before Qt changes the text back: the view then takes
// them for the text that comes back.
class ColourEditUndo : public QAbstractUndoItem {
public:
    using Give = std::function<void(int position, std::span<const CharacterColours::Word> colours)>;
    ColourEditUndo(std::shared_ptr<const ColourEdit> edit, Give give) : edit_(std::move(edit)), give_(std::move(give)) {}
    void undo() override { give_(edit_->position, edit_->removed); }
    void redo() override { give_(edit_->position, edit_->added); }

private:
    std::shared_ptr<const ColourEdit> edit_;
    Give give_;
};

}  // namespace brisolt
