#pragma once
// The colour view's own state beside Qt's document, kept out of the widget's header as Qt keeps
// an editor's in its private class: only the widget's own files include it.
#include "ui/colour_view/character_colours.h"
#include "ui/colour_view/colour_edit_history.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace brisolt {

struct ColourTextEditState {
    using Colour = CharacterColours::Word;

    CharacterColours colours;
    // The colours of the text being inserted by insertColoured().
    struct GivenColours {
        int position;
        std::span<const Colour> colours;
    };
    std::optional<GivenColours> given;
    // The colours of pasted text or of text moved within the view, given to the edit.
    std::vector<Colour> givenStore;
    // The edit being recorded for the undo history, while one is.
    std::shared_ptr<ColourEdit> recording;
    // Whether Qt has just made a new step of the undo history: an edit is being made, not undone
    // or redone.
    bool newStep = false;
    // An edit made outside the view's own edit steps that took text away, recorded as it was
    // followed, waiting for its place in the undo history.
    std::shared_ptr<ColourEdit> captured;
    std::optional<QRgb> automaticTextColour;
    QColor pageTextColour;  // shown for the automatic colour while none is chosen
    // Where the visible rows are drawn before they take their colours; kept from one paint to
    // the next.
    QImage glyphs;
};

}  // namespace brisolt
