#include "ui/colour_text_edit.h"

#include "formats/html_writer.h"
#include "formats/rtf_writer.h"
#include "ui/colour_view_runs.h"

#include <QApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>

namespace brisolt {

ColourTextEdit::ColourTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    colours_.replace(0, 0, std::size_t(document()->characterCount()), CharacterColours::automatic);
    connect(document(), &QTextDocument::contentsChange, this, &ColourTextEdit::followEdit);
}

void ColourTextEdit::insertColoured(QTextCursor& cursor, const QString& text, std::span<const Colour> colours,
                                    const QTextCharFormat& look)
{
    given_ = GivenColours{cursor.selectionStart(), colours};
    QTextDocument* document = this->document();
    document->setUndoRedoEnabled(false);
    cursor.insertText(text, look);
    document->setUndoRedoEnabled(true);
    given_.reset();
}

void ColourTextEdit::followEdit(int position, int removedReported, int added)
{
    // Qt reports some edits (emptying the document, say) with counts that do not add up: the
    // colours never lose more than they have, and keep the text's length whatever is reported.
    const std::size_t at = std::min(std::size_t(position), colours_.size());
    const std::size_t removed = std::min(std::size_t(removedReported), colours_.size() - at);
    if (given_ && given_->position == position && std::size_t(added) >= given_->colours.size()) {
        // Qt may count a character after the inserted text as both removed and added.
        const std::size_t unchanged = std::size_t(added) - given_->colours.size();
        colours_.replace(at, removed - std::min(unchanged, removed), given_->colours);
    } else {
        colours_.replace(at, removed, std::size_t(added), typedColourAt(position, int(removed)));
    }
    const std::size_t length = std::size_t(document()->characterCount());
    if (colours_.size() < length)
        colours_.replace(colours_.size(), 0, length - colours_.size(), CharacterColours::automatic);
    else if (colours_.size() > length)
        colours_.replace(length, colours_.size() - length, 0, CharacterColours::automatic);
}

ColourTextEdit::Colour ColourTextEdit::typedColourAt(int position, int removed) const
{
    // Called before the colours follow the edit: the words still stand where the text stood.
    const QTextBlock block = document()->findBlock(position);
    const bool lineStart = position == block.position();
    if (lineStart && std::size_t(position + removed) < colours_.size() && block.length() > 1)
        return colours_.at(std::size_t(position + removed));
    if (position > 0 && std::size_t(position) <= colours_.size())
        return colours_.at(std::size_t(position - 1));
    return CharacterColours::automatic;
}

QColor ColourTextEdit::shownColourAt(int position) const
{
    const Colour colour = colours_.at(std::size_t(position));
    return CharacterColours::isAutomatic(colour) ? palette().color(QPalette::Text) : QColor::fromRgb(colour);
}

QMimeData* ColourTextEdit::createMimeDataFromSelection() const
{
    // A fresh object: formats added to the one Qt builds do not reach other X11 programs.
    auto* data = new QMimeData;
    const QTextCursor selection = textCursor();
    data->setText(selection.selection().toPlainText());
    const ColourViewRuns runs(*document(), colours_, automaticTextColour_, selection.selectionStart(),
                              selection.selectionEnd());
    data->setHtml(QString::fromUtf8(runsToHtml(runs)));
    QByteArray rtf;
    writeRtf(runs, [&rtf](QByteArrayView piece) { rtf.append(piece); });
    data->setData(QStringLiteral("text/rtf"), rtf);
    return data;
}

void ColourTextEdit::setAutomaticTextColour(const QColor& colour)
{
    automaticTextColour_ = colour;
    setTextColour(*this, colour);
}

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    const QColor windowText = QApplication::palette(&widget).color(QPalette::Text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, colour.isValid() ? colour : windowText);
    widget.setPalette(palette);
}

}  // namespace brisolt
