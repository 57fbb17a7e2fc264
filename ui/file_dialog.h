#pragma once
#include <QFileDialog>
#include <QStringList>

namespace brisolt {

// Qt's own file dialog, not the desktop's, so that it can carry the open dialog's preview pane
// and tests can drive it. It works as the window's open and save dialogs do:
// - any name is accepted, existing or not;
// - the file types show their descriptions exactly as given, inner blanks included;
// - a name with a wildcard ("*" or "?") typed into the name field filters the listing by it,
//   and the dialog stays open, so that files the chosen type hides can be reached.
class FileDialog : public QFileDialog {
public:
    // `filter` is pairs of a description and a pattern, each part ended by "|" except the last.
    FileDialog(QWidget* parent, const QString& title, AcceptMode mode, const QString& filter);

    void accept() override;
    // The file type chosen, counted from 0 in the order of the filter.
    int selectedFilterIndex() const;
};

// A filter of description and pattern pairs as the file dialog's name filters.
QStringList nameFiltersOf(const QString& filter);
// For each file type of a filter, the extension of its first pattern when that is "*.ext",
// or else nothing.
QStringList patternExtensionsOf(const QString& filter);

}  // namespace brisolt
