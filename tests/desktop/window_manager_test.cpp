// The window under a window manager that frames it (openbox on a virtual X server).
#include "tests/desktop/desktop_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QStatusBar>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace brisolt {
namespace {

using testing::ClipboardManager;
using testing::DesktopWindow;

// The layout the window had when it was first painted, that is before anyone saw it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(TForm1& form) : form_(form) { form.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            groupBox1Top = form_.GroupBox1->y();
            colourViewLeft = form_.re1->x();
            colourViewWidth = form_.re1->width();
        }
        return false;
    }
    bool painted = false;
    int groupBox1Top = 0;
    int colourViewLeft = 0;
    int colourViewWidth = 0;

private:
    TForm1& form_;
};

TEST(WithWindowManager, WindowIsFirstSeenAtItsOuterSizeCentredWithItsLayout)
{
    testing::FakeDialogs dialogs;
    TForm1 form(dialogs);
    FirstPaint first(form);
    form.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.painted; }));
    EXPECT_EQ(first.groupBox1Top, 359);
    EXPECT_EQ(first.colourViewLeft, 303);
    EXPECT_EQ(first.colourViewWidth, 501);

    // Once the window manager has framed it, Qt reads the frame back: it is the frame the
    // window took its size from, and nothing moves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.windowHandle()->frameMargins().isNull(); }));
    QTest::qWait(200);
    EXPECT_EQ(form.frameGeometry(), testing::centredOn(form, {820, 601}));
    EXPECT_EQ(form.GroupBox1->y(), 359);
    EXPECT_EQ(form.re1->geometry().left(), form.GroupBox1->geometry().right() + 3);
    EXPECT_EQ(form.GroupBox1->geometry().bottom() + 1, form.sb1->y());
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    QApplication::processEvents();
    EXPECT_EQ(form.GroupBox2->y(), 335);
    EXPECT_EQ(form.Memo1->x(), 210);
    EXPECT_EQ(form.Memo1->width(), 594);
}

// Counts the releases a held key sends the window between its press and its last release.
class RepeatedReleases : public QObject {
public:
    explicit RepeatedReleases(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->isAutoRepeat())
            ++count;
        return false;
    }
    int count = 0;
};

TEST_F(DesktopWindow, HeldEscCancelsTheColourRenderOnceAtItsLastRelease)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The largest picture, whose render runs for seconds: still running when the key is let go.
    const int width = 8192;
    const int height = 8192;
    form->Image1->setBitmap(testing::manyColours(width, height));
    testing::X11Keyboard keyboard;
    RepeatedReleases repeats(*form);
    bool renderRanAtRelease = false;
    int stopFlagAtRelease = -1;
    // The key is held for most of a second, past the server's delay before it repeats. Before
    // that the window gets a release alone, as a repeat's looks when its press is not read yet.
    QTimer::singleShot(50, form.get(), [&] { keyboard.press(testing::escapeKeysym); });
    QTimer::singleShot(400, form.get(),
                       [&] { keyboard.sendLoneRelease(testing::escapeKeysym, xcb_window_t(form->winId())); });
    QTimer::singleShot(1000, form.get(), [&] {
        renderRanAtRelease = !form->Button1->isEnabled();
        stopFlagAtRelease = form->StopFlag;
        keyboard.release(testing::escapeKeysym);
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    EXPECT_GT(repeats.count, 0) << "the server sent no repeats";
    EXPECT_TRUE(renderRanAtRelease);
    EXPECT_EQ(stopFlagAtRelease, 0);
    EXPECT_LT(form->re1->document()->characterCount(), height * (width + 1) + 1);
    EXPECT_EQ(form->StopFlag, 0);

    // The next render runs to its end.
    form->re1->clear();
    form->Image1->setBitmap(testing::filled(20, 10, Qt::red));
    QTest::qWait(100);
    form->Button1->click();
    EXPECT_EQ(form->re1->document()->characterCount(), 10 * 21 + 1);
}

struct DialogCommand {
    const char* name;
    std::function<void(TForm1&)> open;
};

class EscClosingADialog : public ::testing::TestWithParam<DialogCommand> {};

TEST_P(EscClosingADialog, NeverReachesTheWindowsKeyHandler)
{
    QtDialogs dialogs;
    TForm1 form(dialogs);
    form.showCentred();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.setFocus();
    testing::X11Keyboard keyboard;
    // The dialog closes on the press; the release reaches the window, active again. The key is
    // pressed once the dialog is up, however long a busy machine takes to show it.
    bool dialogShown = false;
    QTimer waitForDialog;
    QObject::connect(&waitForDialog, &QTimer::timeout, &form, [&] {
        const QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isActiveWindow())
            return;
        waitForDialog.stop();
        dialogShown = true;
        QTimer::singleShot(100, &form, [&] { keyboard.press(testing::escapeKeysym); });
    });
    waitForDialog.start(50);
    GetParam().open(form);
    EXPECT_TRUE(dialogShown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::qWait(100);
    keyboard.release(testing::escapeKeysym);
    QTest::qWait(300);
    EXPECT_EQ(form.StopFlag, 0);

    // The same key pressed and released on the window itself counts.
    keyboard.press(testing::escapeKeysym);
    keyboard.release(testing::escapeKeysym);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.StopFlag == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EscClosingADialog, ::testing::Values(
    DialogCommand{"Open", [](TForm1& form) { form.Button2->click(); }},
    DialogCommand{"Save", [](TForm1& form) { form.Button3->click(); }},
    DialogCommand{"Font", [](TForm1& form) { form.Button6->click(); }},
    DialogCommand{"ErrorReport", [](TForm1& form) { form.openPictureFile(form.TabSheet1, QStringLiteral("/nonexistent/picture.bmp")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A key typed with a modifier held, as a user types it.
void typeChord(testing::X11Keyboard& input, std::uint32_t modifier, std::uint32_t key)
{
    input.press(modifier);
    input.press(key);
    input.release(key);
    input.release(modifier);
}

void clickAt(testing::X11Keyboard& input, QPoint point, std::uint8_t button)
{
    input.movePointer(point.x(), point.y());
    input.pressButton(button);
    input.releaseButton(button);
}

// As after a fresh login: no program owns the clipboard or the primary selection, and every way
// of pasting into either view finds nothing to insert.
TEST_F(DesktopWindow, PasteWithNothingOnTheClipboardLeavesEitherViewAsItWas)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->clear(QClipboard::Selection);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Button1->click();
    form->Button7->click();
    testing::X11Keyboard input;
    const std::uint32_t vKeysym = 'v';
    for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(form->re1), form->Memo1}) {
        SCOPED_TRACE(view->objectName().toStdString());
        form->PageControl1->setCurrentWidget(view->parentWidget());
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
        const QString before = view->toPlainText();
        ASSERT_FALSE(before.isEmpty());
        const QPoint inView = view->viewport()->mapToGlobal(view->viewport()->rect().center());
        clickAt(input, inView, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));

        typeChord(input, testing::controlKeysym, vKeysym);
        typeChord(input, testing::shiftKeysym, testing::insertKeysym);
        clickAt(input, inView, 2);
        const QMimeData nothing;
        QDropEvent drop(QPointF(view->viewport()->rect().center()), Qt::CopyAction, &nothing, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &drop);
        QTest::qWait(300);
        EXPECT_EQ(view->toPlainText(), before);
    }
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    const QString before = form->re1->toPlainText();
    form->N2->trigger();
    EXPECT_EQ(form->re1->toPlainText(), before);
}

TEST(WithWindowManager, ExitKeepsWhatWasCopiedWithTheClipboardManager)
{
    ClipboardManager manager;
    ASSERT_EQ(testing::runCopyThenExit(), 0) << "the program went on after its exit button";
    const std::map<std::string, std::string> saved = manager.savedWithin(std::chrono::seconds(1));
    ASSERT_TRUE(saved.contains("UTF8_STRING"));
    EXPECT_NE(saved.at("UTF8_STRING").find("@@@@\n@@@@"), std::string::npos) << saved.at("UTF8_STRING");
    ASSERT_TRUE(saved.contains("text/rtf"));
    EXPECT_EQ(saved.at("text/rtf").rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(saved.at("text/rtf").find("\\red255\\green0\\blue0"), std::string::npos);
}

}  // namespace
}  // namespace brisolt
