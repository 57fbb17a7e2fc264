#pragma once
// The one window: both tabs with their controls, the resize rules, Esc and the exit buttons. Its
// handlers run inside a HandlerBoundary, and reach the engine through its EngineBindings.
#include "documents/output_formats.h"
#include "engine/tone_ramp.h"
#include "platform/safe_save.h"
#include "ui/adapters/engine_bindings.h"
#include "ui/colour_view/colour_text_edit.h"
#include "ui/dialogs.h"
#include "ui/handler_boundary.h"
#include "ui/page_control.h"
#include "ui/picture_holder.h"
#include "ui/window_tabs.h"
#include "ui/visual_styles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace brisolt {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // memory: what the renders measure their text against; the system's when none is given.
    explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr, const AvailableMemory* memory = nullptr);
    ~MainWindow() override;

    // The size of a window first shown, frame and title bar included.
    static constexpr QSize initialSize{820, 601};
    // Shows the window centred on the desktop, at its size and place from its first showing,
    // frame and title bar included.
    void showCentred();
    BatchingPump& messagePump() { return pump_; }
    // How a save to a FIFO or device waits; tests shorten the stall limit.
    SaveWaiting& saveWaiting() { return saveWaiting_; }
    // Opens a picture file named outside the open dialog, dropped on a tab page or given on the
    // command line, into that page's holder as the page's open command does: the same loader and
    // error report, and on the colour tab the holder's size in panel 0.
    void openPictureFile(QWidget* page, const QString& fileName);

    // The tone ramp's thresholds.
    Thresholds rampThresholds = defaultThresholds;
    // Set to 1 when Esc is released on the window itself, read and cleared by the colour render.
    // Touched only on the GUI thread.
    std::uint8_t cancelRequest = 0;

    // The open dialog shared by both tabs, with the file name last chosen in it.
    OpenDialogSettings openDialog;
    // The save dialog shared by both tabs: each command sets its title, default extension
    // and filter; the file name carries over.
    SaveDialogSettings saveDialog;
    // The font dialog opens on the font and colour last confirmed in it.
    FontChoice fontDialog;

    PageControl* pages;  // PageControl1
    ColourTab colourTab;
    BlackAndWhiteTab bwTab;
    VisualStylesComponent* visualStyles;  // XPThemeAPI1

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Docks the views whenever a page changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The commands, each run inside the handler boundary.
    void renderInColour();
    void openColourPicture();
    void saveColourText();
    void clearColourText();
    void chooseFont();
    void renderInBlackAndWhite();
    void saveBlackAndWhiteText();
    void openBlackAndWhitePicture();
    // Ends the program at once, even from inside a render.
    [[noreturn]] void exitProgram();
    // Asks a running colour render to stop.
    void escapeReleased();
    // The views follow the window's outer size.
    void applyResizeRules();

    // The window's own look: sky blue, in its "MS Sans Serif".
    void styleWindow();
    void buildColourTab();
    void buildBlackAndWhiteTab();
    void buildStatusBar();
    void buildViewMenu();
    void setTabOrder();
    void connectCommands();
    // Runs the colour view's command as the view menu's item does.
    void connectViewMenuItem(QAction* item, void (ColourTextEdit::*command)());
    // Has a picture file dragged onto a page, or onto the view that fills it, open there.
    void acceptDroppedPictures();
    // Puts the views against their pages' right edges and the status bar at the bottom.
    void dockViews();
    // True when no control holds the window's keyboard focus.
    bool windowItselfHasFocus() const;
    // Sizes the page control so that its pages have the size the resize rules expect.
    void placePages();
    // Sizes the window so that with the given frame it is initialSize, centred on its screen.
    void placeCentred(const QMargins& frame);
    // Places the window for the frame Qt knows, once it knows one.
    void placeForFrameDrawn();
    // The window's size with its frame and title bar, which the resize rules work on.
    QSize outerSize();
    // The open dialog, then the file chosen loaded into the holder; a failed load throws and
    // leaves the holder as it was.
    void choosePictureFor(PictureHolder& holder);
    // After an open on the colour tab, panel 0 shows the holder's size.
    void showColourPictureSize();
    // Shows the save dialog with these settings; a file chosen is the next showing's name.
    std::optional<SaveChoice> chooseFileToSave(const QString& title, const QString& extension, const QString& filter);
    // Asks for a file in the save dialog of the view's formats, then saves the runs in the one
    // chosen. writeFailure: the view's message for a failed write.
    void saveViewText(SourceView view, const QString& title, const QString& extension, const StyledRuns& runs,
                      const std::string& writeFailure);

    Dialogs& dialogs_;
    SystemMemory systemMemory_;
    const AvailableMemory& memory_;
    SteadyClock clock_;
    QtEventLoop eventLoop_;
    BatchingPump pump_{clock_, eventLoop_};
    HandlerBoundary handlers_{*this, dialogs_, pump_};
    // A save never freezes the window: a FIFO nobody reads fails at once, and a write that stalls
    // fails after ten seconds, the window painting meanwhile. Input waits for the save's end,
    // since the save walks the views' text as it writes.
    SaveWaiting saveWaiting_{std::chrono::seconds(10),
                             [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }};
    // Built once the controls exist.
    std::unique_ptr<EngineBindings> engine_;

    // The widths the resize rules gave the views; the rules clamp nothing, the geometry does.
    int colourViewWidth_ = 503;
    int plainViewWidth_ = 588;
    // The frame the window manager said it would draw, before Qt learns it from the frame itself,
    // or the one standing in for a frame a Wayland compositor draws out of Qt's sight.
    std::optional<QMargins> assumedFrame_;
    bool frameKnownToQt_ = false;
    bool placedForFrameDrawn_ = false;
    // Whether the Esc key last pressed went to the window itself.
    bool escapePressedOnWindow_ = false;
};

}  // namespace brisolt
