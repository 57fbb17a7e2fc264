#pragma once
#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

namespace brisolt {

// An open-file dialog's settings, kept from one showing to the next.
struct OpenDialogSettings {
    QString title;
    // Pairs of a description and a pattern, each part ended by "|" except the last.
    QString filter;
    // The full name last chosen; each showing starts with it.
    QString fileName;
};

// A save-file dialog's settings; the commands set all but the file name before each showing.
struct SaveDialogSettings {
    QString title;
    // Appended to a name typed without an extension while the first file type is chosen; while
    // another is, its pattern's extension is.
    QString defaultExtension;
    // File types as pairs of a description and a pattern, each part ended by "|" except the
    // last; each showing starts with the first chosen.
    QString filter;
    // The full name last chosen; each showing starts with it.
    QString fileName;
};

// What a save dialog gives: the chosen file's full name, and the file type chosen with it,
// counted from 1 in the order of the filter.
struct SaveChoice {
    SaveChoice(QString name, int type = 1) : fileName(std::move(name)), filterIndex(type) {}
    QString fileName;
    int filterIndex;
};

// What the font dialog gives: the font, and the text colour of its effects section. An invalid
// colour stands for the window-text colour, which views take as their automatic colour.
struct FontChoice {
    QFont font;
    QColor colour;
};

// Everything the window asks the user goes through here, so tests can answer it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The application's error report: a modal critical message titled "Brisolt".
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // The chosen file's full name, or nothing when the user cancels. The file need not exist.
    virtual std::optional<QString> chooseFileToOpen(QWidget* parent, const OpenDialogSettings& settings) = 0;
    // The chosen file and file type, or nothing when the user cancels. No question is asked
    // before an existing file is replaced.
    virtual std::optional<SaveChoice> chooseFileToSave(QWidget* parent, const SaveDialogSettings& settings) = 0;
    // The chosen font and colour, or nothing when the user cancels.
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) = 0;
};

class QtDialogs : public Dialogs {
public:
    void showError(QWidget* parent, const QString& text) override;
    std::optional<QString> chooseFileToOpen(QWidget* parent, const OpenDialogSettings& settings) override;
    std::optional<SaveChoice> chooseFileToSave(QWidget* parent, const SaveDialogSettings& settings) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) override;
};

}  // namespace brisolt
