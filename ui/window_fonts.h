#pragma once
// The window's fonts: its own face, "MS Sans Serif", with the installed face that stands in for
// it, and the colour view's.
//
// "MS Sans Serif" is an old Windows face that Linux does not have. fontconfig's nearest match
// by name (DejaVu Sans) is so much wider that status texts and captions get clipped, so the
// stand-in is chosen by its widths at 8 points instead: Nimbus Sans Narrow (fonts-urw-base35)
// is the installed face with Cyrillic that puts every status text inside its panel. Where it is
// missing, fontconfig's choice stays.
#include <QFont>

namespace brisolt {

inline constexpr char msSansSerifStandIn[] = "Nimbus Sans Narrow";

// The window's "MS Sans Serif" at 8 points.
QFont msSansSerif(bool bold = false);

// The colour view's font: "Roman" (fontconfig picks the nearest face), bold, the face files name
// (colourViewFace(), documents/colour_view_look.h). A render sets its size from the font-size field.
QFont colourViewFont();

}  // namespace brisolt
