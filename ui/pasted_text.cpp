/*
 * Turns the HTML in a paste into runs of text by look, with a parallel list of colours. The HTML
 * is laid out in a scratch document, whose blocks and fragments are walked in order, each piece
 * being split into look and colour. Pieces differing only in colour therefore share a run.
 */
#include "ui/pasted_text.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>

namespace brisolt {
namespace {

QTextCharFormat lookOf(const QTextCharFormat& format, const QTextCharFormat& lookAtCaret)
{
    QTextCharFormat own;
    // Copies only the font properties the HTML set, so the merge leaves the caret's values for the
    // rest.
    own.setFont(format.font(), QTextCharFormat::FontPropertiesSpecifiedOnly);
    QTextCharFormat look = lookAtCaret;
    look.merge(own);
    look.clearForeground();
    return look;
}

CharacterColours::Word colourOf(const QTextCharFormat& format)
{
    // Without this test an unset brush would read as black instead of automatic.
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
        return CharacterColours::automatic;
    // The mask drops alpha: 0xFF102030 becomes 0x102030.
    return CharacterColours::ofRgb(format.foreground().color().rgb() & 0xFFFFFF);
}

}  // namespace

std::optional<PastedText> pastedRichText(const QMimeData& data, const QTextCharFormat& lookAtCaret)
{
    if (!data.hasHtml())
        return std::nullopt;
    QTextDocument document;
    QTextCursor(&document).insertFragment(QTextDocumentFragment::fromHtml(data.html()));

    PastedText pasted;
    const auto add = [&](const QString& text, const QTextCharFormat& format) {
        const QTextCharFormat look = lookOf(format, lookAtCaret);
        if (pasted.runs.empty() || pasted.runs.back().look != look)
            pasted.runs.push_back({{}, look});
        pasted.runs.back().text += text;
        // One colour per UTF-16 unit keeps both lists aligned; a surrogate pair gets two.
        pasted.colours.insert(pasted.colours.end(), std::size_t(text.size()), colourOf(format));
    };
    // Paragraphs "ab" and "c" give four units, separator included.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // HTML gives a line break no colour: it takes that of the line's first character, as a
        // render colours it.
        if (block.position() > 0)
            add(QString(QChar::ParagraphSeparator), block.begin().atEnd() ? block.charFormat()
                                                                         : block.begin().fragment().charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            add(it.fragment().text(), it.fragment().charFormat());
    }
    return pasted;
}

}  // namespace brisolt
