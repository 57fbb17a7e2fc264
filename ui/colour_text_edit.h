#pragma once
#include <QTextEdit>

namespace brisolt {

// The colour view's widget: what it copies carries every character's colour and font to other
// programs, as plain text, HTML and RTF.
class ColourTextEdit : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace brisolt
