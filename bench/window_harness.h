#pragma once
// What the window benchmarks share: the real window with a picture in a holder, a synthetic
// photograph, the peak memory of this process, and child processes that each run one case.
#include "ui/dialogs.h"
#include "ui/main_window.h"

#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brisolt::bench {

// Answers every save dialog with one file name; nothing else is ever asked.
class BenchDialogs : public Dialogs {
public:
    void showError(QWidget*, const QString& text) override;
    std::optional<QString> chooseFileToOpen(QWidget*, const OpenDialogSettings&) override { return std::nullopt; }
    std::optional<SaveChoice> chooseFileToSave(QWidget*, const SaveDialogSettings&) override { return saveAs; }
    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice&) override { return std::nullopt; }

    QString saveAs;
};

// The window shown on the offscreen platform, as a user would have it after start-up; its
// renders measure their text against the memory given, the system's when none is.
struct ShownWindow {
    explicit ShownWindow(const AvailableMemory* memory = nullptr);
    ~ShownWindow();
    void showColourTab();
    void showBlackAndWhiteTab();
    // Puts the picture in the colour tab's holder or the black-and-white tab's, and shows that tab.
    void showPicture(bool colour, const QImage& picture);

    BenchDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

// A photograph-like picture: smooth shapes with sensor noise, so nearly every pixel differs in
// colour from its neighbours, as in a real photo. The same for the same size, every time.
QImage syntheticPhoto(int width, int height);

// The most memory this process has held so far, in kibibytes (VmHWM).
long peakMemoryKiB();
// The memory this process holds now, in kibibytes (VmRSS).
long residentMemoryKiB();

// A case's figures, printed by the child as "key=value" words on one line.
using Figures = std::map<std::string, double>;
void printFigures(const Figures& figures);

// Runs this program again with the given arguments and reads the figures it prints; each case
// runs in a fresh process, so its peak memory is its own. A launcher, when given, starts it
// (a virtual display and a session bus, say).
Figures runChild(const std::vector<std::string>& arguments, const std::vector<std::string>& launcher = {});

// A stable digest of a text, so two processes can show they made the same document.
double digestOf(const QString& text);

}  // namespace brisolt::bench
