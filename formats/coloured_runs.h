#pragma once
// Characters typed into the colour view, and how they enter its document: shared by the
// window's rich view adapter and the converter, so both build the same document.
#include "engine/interfaces.h"
#include "formats/styled_runs.h"

#include <QFont>
#include <QString>
#include <QTextCursor>

#include <optional>
#include <string>
#include <vector>

namespace brisolt {

// The colour view's font: "Roman" (fontconfig picks the nearest face), bold. A render sets
// its size from the font-size field.
QFont colourViewFont();
// The same look as a file names it, at a size: no font is looked up, so a file is written
// without the fonts of a graphical session.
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

// Typed characters in runs of one colour, in typing order; a line break (code 13) is a
// paragraph separator.
class ColouredRuns {
public:
    // colour: the insertion colour in force, nothing while none was ever set.
    void type(char32_t character, std::optional<TColor> colour);
    bool empty() const { return runs_.empty(); }
    std::size_t size() const { return runs_.size(); }
    void clear() { runs_.clear(); }

    // Inserts every run at the cursor as one edit block: each character in the whole font
    // given and in its run's colour; a run without a colour keeps the cursor's.
    void insertAt(QTextCursor& cursor, const QFont& font) const;

private:
    struct Run {
        std::optional<TColor> colour;
        QString text;
    };
    std::vector<Run> runs_;
};

}  // namespace brisolt
