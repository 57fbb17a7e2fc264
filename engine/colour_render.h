#pragma once
// The colour render: one character per pixel (two while "2xX" is checked) in the pixel's own
// colour, a line break before every row, with progress, character count, elapsed time and a
// cancel hint on the status bar. It stops before the next pixel once the cancel request is 1.
#include "engine/colour_interfaces.h"

#include <cstdint>

namespace brisolt {

struct ColourControls {
    const PixelSource& picture;
    ColourTextView& view;
    Switch& renderButton;
    const TextField& artCharacter;
    const TextField& fontSize;
    const CheckField& doubleWidth;
    StatusSink& status;
    MessagePump& pump;
    const Clock& clock;
};

// cancelRequest is read before every pixel and set back to 0 only when the render stops on
// it. A render the view has no room for fails once panel 2 shows its size, before the font size
// is set, and at the start of a row once a wider picture opened meanwhile leaves no room for the
// rows left. Errors restore the button, the view and the cancel hint, then propagate.
void renderColour(const ColourControls& controls, std::uint8_t& cancelRequest);

// The progress shown before row `row` of a picture `height` rows high, without the "%": the
// quotient 100 / (height - 1) times the row in double precision, rounded half to even to four
// decimals, then to a whole number. A picture one row high shows 100.
std::int64_t rowProgress(int row, int height);

}  // namespace brisolt
