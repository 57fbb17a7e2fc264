#include "dialogs.h"

#include <QMessageBox>

namespace brisolt {

void QtDialogs::showError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Brisolt"), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace brisolt
