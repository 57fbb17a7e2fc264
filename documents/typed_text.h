#pragma once
// The characters the renders type, as text: each code point in UTF-16, a line break as '\n'.
#include "engine/interfaces.h"

#include <QString>

#include <string>

namespace brisolt {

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
