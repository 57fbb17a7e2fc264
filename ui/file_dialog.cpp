#include "ui/file_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>

#include <algorithm>

namespace brisolt {

FileDialog::FileDialog(QWidget* parent, const QString& title, AcceptMode mode, const QString& filter)
    : QFileDialog(parent, title)
{
    setOption(DontUseNativeDialog);
    setAcceptMode(mode);
    setFileMode(AnyFile);
    const QStringList filters = nameFiltersOf(filter);
    setNameFilters(filters);
    // setNameFilters() simplifies each filter's blanks and lists it so. Only the listed texts are
    // put back: the dialog lists files by the position of the chosen type, not by its text.
    auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (types && types->count() == filters.size()) {
        for (int i = 0; i < filters.size(); ++i)
            types->setItemText(i, filters[i]);
    }
}

void FileDialog::accept()
{
    // What Qt would accept: the file selected in the listing, or else the typed name with its
    // folder (and, when saving, the default extension) added.
    const QStringList chosen = selectedFiles();
    const QFileInfo file(chosen.isEmpty() ? QString() : chosen.constFirst());
    if (!file.fileName().contains(u'*') && !file.fileName().contains(u'?')) {
        QFileDialog::accept();
        return;
    }
    setDirectory(file.path());
    // The pattern as typed, without an added extension. It becomes the listing's own filter, not
    // the dialog's: the chosen file type stays as it was, and choosing a type lists by it again.
    const auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = nameField ? QFileInfo(nameField->text()).fileName() : file.fileName();
    if (auto* listing = findChild<QFileSystemModel*>())
        listing->setNameFilters(typed.split(u';', Qt::SkipEmptyParts));
}

int FileDialog::selectedFilterIndex() const
{
    // By place: the dialog's own lookup by text finds no type whose text was put back above.
    const auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    return types ? std::max(types->currentIndex(), 0) : 0;
}

QStringList nameFiltersOf(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        // The dialog takes its patterns from the parentheses of the text it shows.
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        filters << (description.contains(shown) ? description : description + u' ' + shown);
    }
    return filters;
}

QStringList patternExtensionsOf(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList extensions;
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        const QString first = parts[i].section(u';', 0, 0).trimmed();
        const QString extension = first.mid(2);
        const bool plain = first.startsWith(u"*.") && !extension.isEmpty() && !extension.contains(u'*')
                           && !extension.contains(u'?');
        extensions << (plain ? extension : QString());
    }
    return extensions;
}

}  // namespace brisolt
