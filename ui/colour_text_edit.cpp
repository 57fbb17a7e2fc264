#include "colour_text_edit.h"

#include "rtf_writer.h"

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
    data->setData(QStringLiteral("text/rtf"), documentToRtf(selected));
    return data;
}

}  // namespace brisolt
