/*
 * Gathers typed characters into runs of one colour and later inserts them into a document run by
 * run, which takes far fewer insertions than one per character. It also supplies the font those
 * runs are shown in, both as a Qt font and as a plain description for files.
 */
#include "formats/coloured_runs.h"

#include "formats/image_pixels.h"

#include <QTextDocument>

namespace brisolt {

Face colourViewFace()
{
    return {QStringLiteral("Roman"), QFont::Serif};
}

QFont colourViewFont()
{
    const Face face = colourViewFace();
    QFont font(face.family, 8, QFont::Bold);
    font.setStyleHint(face.kind);
    return font;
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
    text.reserve(qsizetype(typed.size()));
    for (const char32_t character : typed) {
        if (character == lineBreak)
            text += u'\n';
        else
            appendCodePoint(text, character);
    }
    return text;
}

void ColouredRuns::type(char32_t character, std::optional<TColor> colour)
{
    // A run is added only when the colour changes: red, red, blue makes two runs.
    if (runs_.empty() || runs_.back().colour != colour)
        runs_.push_back({colour, {}});
    if (character == lineBreak)
        runs_.back().text += QChar::ParagraphSeparator;
    else
        appendCodePoint(runs_.back().text, character);
}

void ColouredRuns::insertAt(QTextCursor& cursor, const QFont& font) const
{
    QTextCharFormat format = cursor.charFormat();
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    // The edit block makes the whole insertion one undo step and one change of the document.
    cursor.beginEditBlock();
    for (const Run& run : runs_) {
        if (run.colour)
            format.setForeground(QColor(rgbOfEngineColour(*run.colour)));
        cursor.insertText(run.text, format);
    }
    cursor.endEditBlock();
}

}  // namespace brisolt
