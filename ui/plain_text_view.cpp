#include "ui/plain_text_view.h"

#include <QMimeData>

namespace brisolt {

bool holdsPlainText(const QMimeData* data)
{
    return data != nullptr && data->hasText();
}

void PlainTextView::insertFromMimeData(const QMimeData* source)
{
    if (holdsPlainText(source))
        QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace brisolt
