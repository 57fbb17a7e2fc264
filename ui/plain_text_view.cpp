/*
 * Passes a paste on to the editor only when it holds text.
 */
#include "ui/plain_text_view.h"

#include <QMimeData>

namespace brisolt {

void PlainTextView::insertFromMimeData(const QMimeData* source)
{
    if (source != nullptr && source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace brisolt
