#include "field_adapters.h"

namespace brisolt {

LineEditField::LineEditField(QLineEdit* edit) : text_(edit->text().toStdString())
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) { text_ = text.toStdString(); });
}

}  // namespace brisolt
