#pragma once
#include <QColor>
#include <QComboBox>

namespace brisolt {

// The colour list of the font dialog's effects section: the automatic colour (the window-text
// colour, which views take when a character names none), then the sixteen colours of the
// standard palette, each shown with its swatch.
class TextColourBox : public QComboBox {
    Q_OBJECT
public:
    explicit TextColourBox(QWidget* parent = nullptr);

    // An invalid colour selects the automatic one. A colour not in the list is added at its
    // end, so the dialog always opens on the colour last confirmed in it.
    void setColour(const QColor& colour);
    QColor colour() const;
};

}  // namespace brisolt
