#pragma once
#include <QTextEdit>

namespace brisolt {

// The colour view's widget: what it copies carries every character's colour and font to other
// programs, as plain text, HTML and RTF.
class ColourTextEdit : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

    // The colour of characters whose format names none (typed into an empty view, say): shown
    // through the palette, and written into copied and saved RTF so other programs show it too.
    // Invalid for the desktop's window-text colour, which RTF calls the automatic colour.
    void setAutomaticTextColour(const QColor& colour);
    QColor automaticTextColour() const { return automaticTextColour_; }

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    QColor automaticTextColour_;
};

// Gives a widget's text the colour, or the desktop's window-text colour when it is invalid.
void setTextColour(QWidget& widget, const QColor& colour);

}  // namespace brisolt
