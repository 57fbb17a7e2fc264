#pragma once
// The black-and-white render: every pixel's tone-ramp character typed twice, a line break
// after every row, appended to the end of the view.
#include "engine/interfaces.h"
#include "engine/tone_ramp.h"

namespace brisolt {

struct BlackAndWhiteControls {
    const PixelSource& picture;
    TextView& view;
    RampFields rampFields;
    const TextField& fontSize;
    MessagePump& pump;
};

// Refuses a render the view has no room for, then sets the view's font size from the font-size
// field (an invalid text throws before anything is typed), then walks the picture top row
// first, pumping before every row and every pixel; a wider picture opened meanwhile must leave
// room for the rows left. Errors end the render where it stands; what was typed stays typed.
void renderBlackAndWhite(const BlackAndWhiteControls& controls, const Thresholds& levels);

}  // namespace brisolt
