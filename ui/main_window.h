#pragma once
// The one window: both tabs with their controls, the resize rules, Esc and the exit buttons. Its
// handlers run inside a HandlerBoundary, and reach the engine through its EngineBindings.
#include "documents/save_formats.h"
#include "engine/tone_ramp.h"
#include "platform/safe_save.h"
#include "ui/available_memory.h"
#include "ui/batching_pump.h"
#include "ui/clock_and_locale.h"
#include "ui/colour_text_edit.h"
#include "ui/dialogs.h"
#include "ui/event_loop.h"
#include "ui/handler_boundary.h"
#include "ui/page_control.h"
#include "ui/picture_holder.h"
#include "ui/xp_theme_api.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace brisolt {

class EngineBindings;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // memory: what the renders measure their text against; the system's when none is given.
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr, const AvailableMemory* memory = nullptr);
    ~TForm1() override;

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

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormResize(QObject* Sender);
    void FormKeyUp(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    [[noreturn]] void Button5Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void Button9Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void Button10Click(QObject* Sender);
    void N1Click(QObject* Sender);
    void N2Click(QObject* Sender);
    void N3Click(QObject* Sender);
    void N4Click(QObject* Sender);
    void N5Click(QObject* Sender);
    void N6Click(QObject* Sender);

    // Working methods.
    std::int32_t Lightness(TColor colour) const;
    void put(std::int32_t lightness);
    void renderBW();
    void RenderColor();

    // The tone ramp's thresholds, set by FormCreate.
    Thresholds levels{};
    // The cancel request: set to 1 when Esc is released on the window itself, read and cleared
    // by the colour render. Touched only on the GUI thread.
    std::uint8_t StopFlag = 0;

    // The open dialog shared by both tabs, with the file name last chosen in it.
    OpenDialogSettings OpenDialog1{QStringLiteral("Только BMP!"), {}, {}};
    // The save dialog shared by both tabs: each command sets its title, default extension
    // and filter; the file name carries over.
    SaveDialogSettings SaveDialog1;
    // The font dialog opens on the font and colour last confirmed in it.
    FontChoice FontDialog1;

    // Controls, under the names of the window layout.
    PageControl* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    PictureHolder* Image1;
    PictureHolder* Image2;
    ColourTextEdit* re1;
    QPlainTextEdit* Memo1;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button9;
    QPushButton* Button10;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QStatusBar* sb1;
    // The colour view's menu: cut, copy, paste, delete, a separator, select all, clear.
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;
    QAction* N6;
    QAction* N7;
    std::array<QLabel*, 5> statusPanels{};
    TXPThemeAPI* XPThemeAPI1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Docks the views whenever a page changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's own look: sky blue, in its "MS Sans Serif".
    void styleWindow();
    void buildColourTab();
    void buildBlackAndWhiteTab();
    void buildStatusBar();
    void buildPopupMenu();
    void setTabOrder();
    void connectHandlers();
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
    void saveViewText(SaveFormat::View view, const QString& title, const QString& extension, const StyledRuns& runs,
                      const std::string& writeFailure);

    Dialogs& dialogs_;
    SystemMemory systemMemory_;
    const AvailableMemory& memory_;
    SteadyClock clock_;
    QtLocale locale_{QLocale::system()};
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
