// The window as a native Wayland client, on Weston nested in a virtual X server (run-on-weston):
// keys come from the X server's test extension into Weston's window, and Weston hands them to the
// window's surface as any compositor hands a keyboard's keys to the active window.
#include "tests/desktop/clipboard_reader.h"
#include "tests/desktop/desktop_fixture.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace brisolt {
namespace {

// One window for the cases, shown once as a session shows it; each case starts on the colour
// tab with both views empty.
class OnWayland : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dialogs = new testing::FakeDialogs;
        form = new MainWindow(*dialogs);
        form->showCentred();
        shown = QTest::qWaitForWindowExposed(form);
    }
    static void TearDownTestSuite()
    {
        delete form;
        delete dialogs;
    }
    void SetUp() override
    {
        ASSERT_TRUE(shown);
        // A render adds to what the views hold.
        form->colourTab.view->clear();
        form->bwTab.view->clear();
        form->pages->setCurrentWidget(form->colourTab.page);
    }

    static inline testing::FakeDialogs* dialogs = nullptr;
    static inline MainWindow* form = nullptr;
    static inline bool shown = false;
};

TEST_F(OnWayland, BothTabsRender)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    form->colourTab.picture->setBitmap(testing::filled(3, 2, Qt::red));
    form->colourTab.render->click();
    EXPECT_EQ(form->colourTab.view->toPlainText().count(u'@'), 6);
    form->pages->setCurrentWidget(form->bwTab.page);
    form->bwTab.picture->setBitmap(testing::filled(3, 2, Qt::black));
    form->bwTab.render->click();
    EXPECT_EQ(form->bwTab.view->toPlainText().count(u'@'), 12);
}

TEST_F(OnWayland, LeavesNoWiderBandAroundThePagesThanAPlainWindowManager)
{
    // Weston draws no frame; Qt draws one unless told not to, and then the window looks to
    // itself as under a compositor that draws the frame (sway, KDE).
    const QMargins frame = form->windowHandle()->frameMargins();
    ASSERT_EQ(frame.isNull(), qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"));
    if (frame.isNull()) {
        // Laid out as under openbox, whose frame is thin.
        EXPECT_EQ(form->size(), QSize(818, 576));
        EXPECT_EQ(form->colourTab.options->y(), 359);
        EXPECT_EQ(form->colourTab.view->geometry().left(), 303);
        EXPECT_EQ(form->colourTab.view->width(), 501);
    } else {
        EXPECT_EQ(form->frameGeometry().size(), QSize(820, 601));
    }
    // Under openbox the pages leave 7 pixels under them and 5 at each side.
    const QRect pages = form->pages->geometry();
    EXPECT_LE(form->height() - pages.bottom() - 1, 7);
    EXPECT_LE(pages.left(), 5);
    EXPECT_LE(form->width() - pages.right() - 1, 5);
}

TEST_F(OnWayland, EscStopsAColourRender)
{
    // Weston's window on the X server takes the keys under the pointer, and its active surface,
    // the window just shown, gets them.
    testing::X11Keyboard keyboard;
    keyboard.movePointer(600, 450);
    // Weston takes the keys once it has seen the pointer come into its window, and hands them to
    // the window once it gave it the keyboard: a key typed into the view shows when both are.
    form->colourTab.view->setFocus();
    const bool typed = QTest::qWaitFor(
        [&] {
            keyboard.press(0x78);  // x
            keyboard.release(0x78);
            QTest::qWait(100);
            return !form->colourTab.view->toPlainText().isEmpty();
        },
        10'000);
    ASSERT_TRUE(typed) << "Weston gave the window no keys";
    form->colourTab.view->clear();
    form->colourTab.picture->setBitmap(testing::manyColours(2000, 2000));
    testing::afterFirstInsertion(form, form->colourTab.view->document(), [&] {
        keyboard.press(testing::escapeKeysym);
        keyboard.release(testing::escapeKeysym);
    });
    form->colourTab.render->click();
    EXPECT_GT(form->colourTab.view->document()->characterCount(), 1);
    EXPECT_LT(form->colourTab.view->document()->characterCount(), 2000 * 2001);
}

TEST_F(OnWayland, SavesThroughTheDialog)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("art.doc"));
    dialogs->saveChoices = {SaveChoice(path)};
    form->colourTab.picture->setBitmap(testing::filled(3, 2, Qt::red));
    form->colourTab.render->click();
    ASSERT_EQ(form->colourTab.view->toPlainText().count(u'@'), 6) << form->colourTab.view->toPlainText().toStdString();
    form->colourTab.saveText->click();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\red255\\green0\\blue0"));
}

// Qt's own file dialog, a second window of the program, takes the keyboard from the compositor
// and the name typed into it.
TEST(OnWaylandFileDialog, SavesUnderANameTypedIntoIt)
{
    QtDialogs dialogs;
    MainWindow form(dialogs);
    form.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.colourTab.picture->setBitmap(testing::filled(3, 2, Qt::red));
    form.colourTab.render->click();
    QTemporaryDir folder;
    form.saveDialog.fileName = folder.filePath(QStringLiteral("start.doc"));

    testing::X11Keyboard keyboard;
    keyboard.movePointer(600, 450);
    const auto type = [&](std::uint32_t keysym) {
        keyboard.press(keysym);
        keyboard.release(keysym);
    };
    // Keys Weston drops as the pointer comes into its window are typed again at the next tick.
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, &form, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        const auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (name == nullptr || !dialog->isActiveWindow())
            return;
        if (name->text() == QStringLiteral("art")) {
            type(0xff0d);  // Return
            return;
        }
        keyboard.press(testing::controlKeysym);
        type(0x61);  // a
        keyboard.release(testing::controlKeysym);
        for (const std::uint32_t letter : {0x61, 0x72, 0x74})
            type(letter);
    });
    typing.start(300);
    QTimer::singleShot(20'000, &form, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    form.colourTab.saveText->click();
    typing.stop();

    // The type first listed, with its extension added to the typed name.
    QFile saved(folder.filePath(QStringLiteral("art.doc")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "nothing saved under the typed name";
    const QByteArray rtf = saved.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\red255\\green0\\blue0"));
}

TEST_F(OnWayland, CopiedArtReadsBackInAnotherProgram)
{
    form->colourTab.picture->setBitmap(testing::filled(3, 2, Qt::red));
    form->colourTab.render->click();
    form->colourTab.view->setFocus();
    form->colourTab.view->selectAll();
    // Ctrl+C typed as a user types it: a compositor takes a copy only at the user's input.
    testing::X11Keyboard keyboard;
    keyboard.movePointer(600, 450);
    QTest::qWait(300);
    keyboard.press(testing::controlKeysym);
    keyboard.press(0x63);  // c
    keyboard.release(0x63);
    keyboard.release(testing::controlKeysym);
    QTest::qWait(300);

    // The reader asks this program for the text through the compositor while it runs.
    QProcess reader;
    QEventLoop waiting;
    QObject::connect(&reader, &QProcess::finished, &waiting, &QEventLoop::quit);
    QTimer::singleShot(20'000, &waiting, &QEventLoop::quit);
    reader.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(testing::readClipboardArgument)});
    waiting.exec();
    ASSERT_EQ(reader.state(), QProcess::NotRunning);
    EXPECT_EQ(reader.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()), form->colourTab.view->toPlainText());
}

TEST(OnWaylandExit, EndsTheProgramMidRender)
{
    EXPECT_EQ(testing::runCopyThenExit(), 0);
}

}  // namespace
}  // namespace brisolt
