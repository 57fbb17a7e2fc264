#pragma once
#include <QPlainTextEdit>

class QMimeData;

namespace brisolt {

// The black-and-white tab's view: a plain-text editor that pastes nothing when the clipboard or
// the primary selection holds no text. Qt's text control reads the first of the data's formats
// without asking whether there is one, so data with none (the clipboard as no program owns it,
// after a fresh login, say) must never reach it. (Qt takes no drop of such data.)
class PlainTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace brisolt
