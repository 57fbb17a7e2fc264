#pragma once
// The colour view's look as its files name it, and the largest size its font takes: shared by
// the window and the converter, so both write the same files.
#include "documents/styled_runs.h"

namespace brisolt {

// The colour view's look as a file names it: "Roman", bold, at a size. No font is looked up, so
// a file is written without the fonts of a graphical session; the view's own font is
// colourViewFont() (ui/window_fonts.h).
Face colourViewFace();
RunFormat colourViewFormat(int pointSize);

// The largest font size a view takes: larger glyphs would take gigabytes.
inline constexpr int largestFontSize = 1638;

}  // namespace brisolt
