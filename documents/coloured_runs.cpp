/*
 * Builds the fixed face and its bold format, and turns typed code points into UTF-16 text.
 */
#include "documents/coloured_runs.h"

namespace brisolt {

Face colourViewFace()
{
    return {QStringLiteral("Roman"), QFont::Serif};
}

RunFormat colourViewFormat(int pointSize)
{
    RunFormat format;
    format.face = colourViewFace();
    format.pointSize = pointSize;
    format.bold = true;
    return format;
}

QString textOfTyped(const std::u32string& typed)
{
    QString text;
    // Counts code points; each one above U+FFFF takes two units, so the text may still grow.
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
