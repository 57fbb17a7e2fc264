#include "ui/colour_text_edit.h"

#include "formats/rtf_writer.h"

#include <QApplication>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace brisolt {

QMimeData* ColourTextEdit::createMimeDataFromSelection() const
{
    // A fresh object: formats added to the one Qt builds do not reach other X11 programs.
    auto* data = new QMimeData;
    const QTextDocumentFragment selection = textCursor().selection();
    data->setText(selection.toPlainText());
    data->setHtml(selection.toHtml());
    QTextDocument selected;
    QTextCursor(&selected).insertFragment(selection);
    data->setData(QStringLiteral("text/rtf"), documentToRtf(selected, automaticTextColour_));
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
