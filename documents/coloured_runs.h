#pragma once
// The colour view's look in files and the characters typed into a view: shared by the window and the
// converter, so both write the same files.
#include "documents/styled_runs.h"
#include "engine/interfaces.h"

#include <QString>

#include <string>

namespace brisolt {

// The colour view's look as a file names it: "Roman", bold, at a size. No font is looked up, so
// a file is written without the fonts of a graphical session; the view's own font is
// colourViewFont() (ui/window_fonts.h).
Face colourViewFace();
RunFormat colourViewFormat(int pointSize);

// The largest font size a view takes: larger glyphs would take gigabytes.
inline constexpr int largestFontSize = 1638;

// Appends one code point to a text (a QString or a std::u16string), as a surrogate pair where
// needed. Inline: the colour render types a character at a time.
template <typename Text>
void appendCodePoint(Text& text, char32_t character)
{
    if (QChar::requiresSurrogates(character)) {
        text += char16_t(QChar::highSurrogate(character));
        text += char16_t(QChar::lowSurrogate(character));
    } else {
        text += char16_t(character);
    }
}

// Characters typed into a view as its text, a line break (lineBreak) as '\n'.
QString textOfTyped(const std::u32string& typed);

}  // namespace brisolt
