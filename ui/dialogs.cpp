/*
 * Asks the user through modal Qt dialogs and turns the answers into plain values, with nullopt for
 * a cancelled choice. The dialogs are built afresh from the settings passed in and keep nothing
 * between calls, so the caller has to carry the last file name or font forward.
 */
#include "ui/dialogs.h"

#include "ui/file_dialog.h"
#include "ui/picture_preview.h"
#include "ui/text_colour_box.h"

#include <QCheckBox>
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
    FileDialog dialog(parent, settings.title, QFileDialog::AcceptOpen, settings.filter);
    if (!settings.fileName.isEmpty())
        dialog.selectFile(settings.fileName);

    auto* preview = new PicturePreview(&dialog);
    // The preview takes a new column at the right edge, beside all the existing rows: in a grid of
    // 3 columns and 4 rows it goes to column 3, over rows 0 to 3.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<SaveChoice> QtDialogs::chooseFileToSave(QWidget* parent, const SaveDialogSettings& settings)
{
    FileDialog dialog(parent, settings.title, QFileDialog::AcceptSave, settings.filter);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(settings.defaultExtension);
    // The dialog adds the default extension as it accepts a name: it follows the type chosen.
    const QStringList extensions = patternExtensionsOf(settings.filter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&] {
        const int type = dialog.selectedFilterIndex();
        // The first type uses the caller's default extension, whatever its own pattern says. With
        // "Text|*.txt|Web|*.htm", index 1 sets "htm" and going back to index 0 sets the default
        // again.
        dialog.setDefaultSuffix(type <= 0 || type >= extensions.size() ? settings.defaultExtension : extensions[type]);
    });
    if (!settings.fileName.isEmpty())
        dialog.selectFile(settings.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The dialog counts file types from 0, SaveChoice from 1.
    return SaveChoice(dialog.selectedFiles().constFirst(), dialog.selectedFilterIndex() + 1);
}

namespace {

// Qt's font dialog offers strike-out and underline but no colour: the colour list joins them in
// the effects box (the group holding the check boxes), or goes below everything if there is none.
void addToEffects(QFontDialog& dialog, TextColourBox* colourBox)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(TextColourBox::tr("&Цвет:"));
    // The buddy makes the label's Alt shortcut move the focus to the colour list.
    label->setBuddy(colourBox);
    row->addWidget(label);
    row->addWidget(colourBox, 1);
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        auto* effects = qobject_cast<QBoxLayout*>(group->layout());
        if (effects && group->findChild<QCheckBox*>()) {
            // Joining a layout already installed in the dialog gives the label and the colour list
            // their parent, so the dialog deletes them.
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
    // A native dialog would have no Qt group boxes or layout for addToEffects() to find.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    auto* colourBox = new TextColourBox;
    colourBox->setColour(initial.colour);
    addToEffects(dialog, colourBox);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.selectedFont(), colourBox->colour()};
}

}  // namespace brisolt
