#include "dialogs.h"

#include "picture_preview.h"
#include "text_colour_box.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>

namespace brisolt {

void QtDialogs::showError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Brisolt"), text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> QtDialogs::chooseFileToOpen(QWidget* parent, const OpenDialogSettings& settings)
{
    // Qt's own dialog, not the desktop's, so that it can carry the preview pane.
    QFileDialog dialog(parent, settings.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name is accepted, existing or not, and none gets an extension added.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFiltersOf(settings.filter));
    if (!settings.fileName.isEmpty())
        dialog.selectFile(settings.fileName);

    auto* preview = new PicturePreview(&dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::chooseFileToSave(QWidget* parent, const SaveDialogSettings& settings)
{
    QFileDialog dialog(parent, settings.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(settings.defaultExtension);
    dialog.setNameFilters(nameFiltersOf(settings.filter));
    if (!settings.fileName.isEmpty())
        dialog.selectFile(settings.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

namespace {

// Qt's font dialog offers strike-out and underline but no colour: the colour list joins them in
// the effects box (the group holding the check boxes), or goes below everything if there is none.
void addToEffects(QFontDialog& dialog, TextColourBox* colourBox)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Colour:"));
    label->setBuddy(colourBox);
    row->addWidget(label);
    row->addWidget(colourBox, 1);
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        auto* effects = qobject_cast<QBoxLayout*>(group->layout());
        if (effects && group->findChild<QCheckBox*>()) {
            effects->addLayout(row);
            return;
        }
    }
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

std::optional<FontChoice> QtDialogs::chooseFont(QWidget* parent, const FontChoice& initial)
{
    QFontDialog dialog(initial.font, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    auto* colourBox = new TextColourBox;
    colourBox->setColour(initial.colour);
    addToEffects(dialog, colourBox);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.selectedFont(), colourBox->colour()};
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

}  // namespace brisolt
