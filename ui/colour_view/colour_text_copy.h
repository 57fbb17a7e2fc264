#pragma once
// What the colour view copies, to the clipboard or to X11's primary selection (every change of
// the selection copies there): the selected text, its looks and colours as they were, written
// into a format only when a program asks for that format. A selection of a whole large art
// changes at every Shift+arrow, and writing HTML and RTF for each would cost seconds and hundreds
// of megabytes.
#include "documents/styled_runs.h"
#include "ui/colour_view/pasted_text.h"

#include <QColor>
#include <QMimeData>

#include <optional>

namespace brisolt {

class ColourTextCopy : public QMimeData {
    Q_OBJECT
public:
    // unformattedColour: what characters of the automatic colour are written in, if anything.
    ColourTextCopy(PastedText text, const Face& defaultFace, std::optional<QRgb> unformattedColour);
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    // Each format is written anew for each program that asks: the copy keeps no written format,
    // which for a large art would cost many times what the copy itself holds.
    const PastedText text_;
    const Face defaultFace_;
    const std::optional<QRgb> unformattedColour_;
};

}  // namespace brisolt
