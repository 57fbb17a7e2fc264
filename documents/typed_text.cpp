/*
 * Maps code 13 to '\n' and passes the rest to appendCodePoint; surrogate pairs can outgrow the
 * reserved length.
 */
#include "documents/typed_text.h"

namespace brisolt {

QString textOfTyped(const std::u32string& typed)
{
    QString text;
    text.reserve(qsizetype(typed.size()));
    for (const char32_t character : typed) {
        if (character == lineBreak)
            text += u'\n';
        else
            appendCodePoint(text, character);
    }
    return text;
}

}  // namespace brisolt
