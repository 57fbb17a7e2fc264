/*
 * Keeps a copy of a line edit's text and first character, renewed by its change signal.
 */
#include "field_adapters.h"

#include "tone_ramp.h"

namespace brisolt {

LineEditField::LineEditField(QLineEdit* edit)
{
    // The signal reports later changes only.
    take(edit->text());
    tracking_ = QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) { take(text); });
}

void LineEditField::take(const QString& text)
{
    text_ = text.toStdString();
    first_ = brisolt::firstCharacter(text_);
}

}  // namespace brisolt
