// The window under a window manager that frames it (openbox on a virtual X server).
#include "tests/desktop/careless_user.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/text_contrast.h"

#include <QAccessible>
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

#include <atomic>
#include <functional>
#include <thread>

namespace brisolt {
namespace {

using testing::ClipboardManager;
using testing::DesktopWindow;

// The layout the window had when it was first painted, that is before anyone saw it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(MainWindow& form) : form_(form) { form.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            groupBox1Top = form_.colourTab.options->y();
            colourViewLeft = form_.colourTab.view->x();
            colourViewWidth = form_.colourTab.view->width();
        }
        return false;
    }
    bool painted = false;
    int groupBox1Top = 0;
    int colourViewLeft = 0;
    int colourViewWidth = 0;

private:
    MainWindow& form_;
};

TEST(WithWindowManager, WindowIsFirstSeenAtItsOuterSizeCentredWithItsLayout)
{
    testing::FakeDialogs dialogs;
    MainWindow form(dialogs);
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
    EXPECT_EQ(form.colourTab.options->y(), 359);
    EXPECT_EQ(form.colourTab.view->geometry().left(), form.colourTab.options->geometry().right() + 3);
    EXPECT_EQ(form.colourTab.options->geometry().bottom() + 1, form.colourTab.statusBar->y());
    form.pages->setCurrentWidget(form.bwTab.page);
    QApplication::processEvents();
    EXPECT_EQ(form.bwTab.options->y(), 335);
    EXPECT_EQ(form.bwTab.view->x(), 210);
    EXPECT_EQ(form.bwTab.view->width(), 594);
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
    form->colourTab.picture->setBitmap(testing::manyColours(width, height));
    testing::X11Keyboard keyboard;
    RepeatedReleases repeats(*form);
    bool renderRanAtRelease = false;
    int cancelRequestAtRelease = -1;
    // The key is held for most of a second, past the server's delay before it repeats. Before
    // that the window gets a release alone, as a repeat's looks when its press is not read yet.
    QTimer::singleShot(50, form.get(), [&] { keyboard.press(testing::escapeKeysym); });
    QTimer::singleShot(400, form.get(),
                       [&] { keyboard.sendLoneRelease(testing::escapeKeysym, xcb_window_t(form->winId())); });
    QTimer::singleShot(1000, form.get(), [&] {
        renderRanAtRelease = !form->colourTab.render->isEnabled();
        cancelRequestAtRelease = form->cancelRequest;
        keyboard.release(testing::escapeKeysym);
    });
    QTest::mouseClick(form->colourTab.render, Qt::LeftButton);

    EXPECT_GT(repeats.count, 0) << "the server sent no repeats";
    EXPECT_TRUE(renderRanAtRelease);
    EXPECT_EQ(cancelRequestAtRelease, 0);
    EXPECT_LT(form->colourTab.view->document()->characterCount(), height * (width + 1) + 1);
    EXPECT_EQ(form->cancelRequest, 0);

    // The next render runs to its end.
    form->colourTab.view->clear();
    form->colourTab.picture->setBitmap(testing::filled(20, 10, Qt::red));
    QTest::qWait(100);
    form->colourTab.render->click();
    EXPECT_EQ(form->colourTab.view->document()->characterCount(), 10 * 21 + 1);
}

struct DialogCommand {
    const char* name;
    std::function<void(MainWindow&)> open;
    // The dialog's title in the window's language.
    std::function<QString()> title;
};

class EscClosingADialog : public ::testing::TestWithParam<DialogCommand> {};

TEST_P(EscClosingADialog, NeverReachesTheWindowsKeyHandler)
{
    QtDialogs dialogs;
    MainWindow form(dialogs);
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
        EXPECT_EQ(dialog->windowTitle(), GetParam().title());
        QTimer::singleShot(100, &form, [&] { keyboard.press(testing::escapeKeysym); });
    });
    waitForDialog.start(50);
    GetParam().open(form);
    EXPECT_TRUE(dialogShown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::qWait(100);
    keyboard.release(testing::escapeKeysym);
    QTest::qWait(300);
    EXPECT_EQ(form.cancelRequest, 0);

    // The same key pressed and released on the window itself counts.
    keyboard.press(testing::escapeKeysym);
    keyboard.release(testing::escapeKeysym);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.cancelRequest == 1; }));
}

QString inWindowsLanguage(const char* russian, const char* english)
{
    return QString::fromUtf8(testing::windowSpeaksEnglish() ? english : russian);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EscClosingADialog, ::testing::Values(
    DialogCommand{"Open", [](MainWindow& form) { form.colourTab.openPicture->click(); },
                  [] { return inWindowsLanguage("Только BMP!", "BMP only!"); }},
    DialogCommand{"Save", [](MainWindow& form) { form.colourTab.saveText->click(); },
                  [] { return inWindowsLanguage("Текст WordPad`а", "WordPad text"); }},
    // Qt's own title, from Qt's catalogue of the language.
    DialogCommand{"Font", [](MainWindow& form) { form.colourTab.chooseFont->click(); },
                  [] { return QCoreApplication::translate("QFontDialog", "Select Font"); }},
    DialogCommand{"ErrorReport", [](MainWindow& form) {
        form.openPictureFile(form.colourTab.page, QStringLiteral("/nonexistent/picture.bmp"));
    }, [] { return QStringLiteral("Brisolt"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The view's own menu, opened by a real right-click, offers its commands in the window's language.
TEST_F(DesktopWindow, RightClickOnTheColourViewOffersItsCommandsInTheWindowsLanguage)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    testing::X11Keyboard input;
    const QWidget* viewport = form->colourTab.view->viewport();
    testing::clickAt(input, viewport->mapToGlobal(viewport->rect().center()), 3);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QStringList items;
    for (const QAction* action : QApplication::activePopupWidget()->actions())
        items << action->text();
    EXPECT_EQ(items, testing::windowSpeaksEnglish()
                         ? QStringList({"Cut", "Copy", "Paste", "Delete", "", "Select All", "Clear"})
                         : QStringList({"Вырезать", "Копировать", "Вставить", "Удалить", "", "Выделить всё", "Очистить"}));
    input.press(testing::escapeKeysym);
    input.release(testing::escapeKeysym);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
}

// As after a fresh login: no program owns the clipboard or the primary selection, and every way
// of pasting into either view (keys, a middle click, a drop, a screen reader, the menu) finds
// nothing to insert.
TEST_F(DesktopWindow, PasteWithNothingOnTheClipboardLeavesEitherViewAsItWas)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->clear(QClipboard::Selection);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->colourTab.render->click();
    form->bwTab.render->click();
    testing::X11Keyboard input;
    const std::uint32_t vKeysym = 'v';
    for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(form->colourTab.view), form->bwTab.view}) {
        SCOPED_TRACE(view->objectName().toStdString());
        form->pages->setCurrentWidget(view->parentWidget());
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
        // A screen reader's paste: the accessibility bridge inserts the clipboard's text.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->editableTextInterface(), nullptr);
        accessible->editableTextInterface()->insertText(3, QGuiApplication::clipboard()->text());
        QTest::qWait(300);
        EXPECT_EQ(view->toPlainText(), before);
    }
    form->pages->setCurrentWidget(form->colourTab.page);
    const QString before = form->colourTab.view->toPlainText();
    form->colourTab.viewMenu.paste->trigger();
    EXPECT_EQ(form->colourTab.view->toPlainText(), before);
}

// Drags with the pointer from one point of the screen to another, in small steps as a hand does,
// so that the drag starts and the view follows it. The hand moves on a thread of its own: once the
// drag starts, Qt runs it in an event loop of its own until the button is let go.
void dragWithPointer(QPoint from, QPoint to)
{
    std::atomic<bool> letGo = false;
    std::thread hand([from, to, &letGo] {
        testing::X11Keyboard input;
        const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(40)); };
        input.movePointer(from.x(), from.y());
        pause();
        input.pressButton(1);
        pause();
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            input.movePointer(at.x(), at.y());
            pause();
        }
        input.releaseButton(1);
        letGo = true;
    });
    const bool done = QTest::qWaitFor([&] { return letGo.load(); }, 10'000);
    hand.join();
    ASSERT_TRUE(done);
}

// Puts five rows of ten letters in the view at size 12, every character (line breaks too) in a
// colour of its own, and gives those colours.
std::vector<CharacterColours::Word> putColouredRows(ColourTextEdit& view)
{
    view.clear();
    QString text;
    std::vector<CharacterColours::Word> colours;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column <= 10; ++column) {
            text += column == 10 ? QChar::ParagraphSeparator : QChar(u'a' + column);
            colours.push_back(CharacterColours::ofRgb(qRgb(row * 50, column * 20, 200)));
        }
    }
    QTextCharFormat look;
    look.setFont(QFont(QStringLiteral("Liberation Mono"), 12));
    QTextCursor cursor(view.document());
    view.insertColoured(cursor, text, colours, look);
    return colours;
}

std::vector<CharacterColours::Word> coloursOf(const ColourTextEdit& view)
{
    std::vector<CharacterColours::Word> words(view.characterColours().size() - 1);
    view.characterColours().copy(0, words);
    return words;
}

// Where a user points at the character after the cursor's position.
QPoint onScreen(const ColourTextEdit& view, int position)
{
    QTextCursor at(view.document());
    at.setPosition(position);
    const QRect caret = view.cursorRect(at);
    return view.viewport()->mapToGlobal(QPoint(caret.left() + 3, caret.center().y()));
}

// Selected text dragged with the mouse to another place in the view, forwards, backwards and
// within its row, takes its colours along; every other character keeps its own, and the move is
// undone whole.
TEST_F(DesktopWindow, TextDraggedWithTheMouseKeepsItsColoursAndThoseAroundIt)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ColourTextEdit& view = *form->colourTab.view;
    struct Drag {
        const char* name;
        int from, to;         // the selection, as row * 11 + column
        int row, column;      // where it is dropped
    };
    for (const Drag& drag : {Drag{"forwards", 2, 7, 3, 4}, Drag{"backwards", 35, 40, 0, 1}, Drag{"within its row", 23, 26, 2, 8}}) {
        SCOPED_TRACE(drag.name);
        const std::vector<CharacterColours::Word> colours = putColouredRows(view);
        const QString before = view.toPlainText();
        QTextCursor selection(view.document());
        selection.setPosition(drag.from);
        selection.setPosition(drag.to, QTextCursor::KeepAnchor);
        view.setTextCursor(selection);
        const int dropAt = drag.row * 11 + drag.column;

        // What the move gives, character by character.
        QString movedText = before;
        std::vector<CharacterColours::Word> moved = colours;
        const QString piece = movedText.mid(drag.from, drag.to - drag.from);
        const std::vector<CharacterColours::Word> pieceColours(colours.begin() + drag.from, colours.begin() + drag.to);
        movedText.remove(drag.from, drag.to - drag.from);
        moved.erase(moved.begin() + drag.from, moved.begin() + drag.to);
        const int insertAt = dropAt > drag.from ? dropAt - (drag.to - drag.from) : dropAt;
        movedText.insert(insertAt, piece);
        moved.insert(moved.begin() + insertAt, pieceColours.begin(), pieceColours.end());

        dragWithPointer(onScreen(view, (drag.from + drag.to) / 2), onScreen(view, dropAt) - QPoint(2, 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.toPlainText() != before; })) << "the drag moved nothing";
        EXPECT_EQ(view.toPlainText(), movedText);
        EXPECT_EQ(coloursOf(view), moved);

        view.undo();
        EXPECT_EQ(view.toPlainText(), before);
        EXPECT_EQ(coloursOf(view), colours) << "after undoing";
    }
}

// Text moved by a drag into another program's editor leaves the view, and an undo brings it back
// in its own colours.
TEST_F(DesktopWindow, TextDraggedOutOfTheViewComesBackInItsColoursOnUndo)
{
    QPlainTextEdit elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("elsewhere"));
    elsewhere.setGeometry(form->geometry().right() + 20, form->y(), 300, 200);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ColourTextEdit& view = *form->colourTab.view;
    const std::vector<CharacterColours::Word> colours = putColouredRows(view);
    const QString before = view.toPlainText();
    QTextCursor selection(view.document());
    selection.setPosition(13);
    selection.setPosition(18, QTextCursor::KeepAnchor);
    view.setTextCursor(selection);

    dragWithPointer(onScreen(view, 15), elsewhere.viewport()->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere.toPlainText() == "cdefg"; })) << elsewhere.toPlainText().toStdString();
    ASSERT_EQ(view.toPlainText(), QString(before).remove(13, 5));

    form->activateWindow();
    view.undo();
    EXPECT_EQ(view.toPlainText(), before);
    EXPECT_EQ(coloursOf(view), colours);
}

// A careless user's session, on several seeds, with and without a clipboard owner: the window
// never crashes and still answers at the end. Each session runs in a process of its own that
// prints its actions; a failure shows the seed and the last of them, for replay with
// `window_manager_tests --careless-user SEED ACTIONS owned|empty`. BRISOLT_CARELESS_ACTIONS sets
// the actions a session.
TEST(WithWindowManager, ACarelessUserNeverCrashesTheWindow)
{
    const QByteArray asked = qgetenv("BRISOLT_CARELESS_ACTIONS");
    const QString actions = asked.isEmpty() ? QStringLiteral("400") : QString::fromLatin1(asked);
    for (const int seed : {1, 2, 3, 4}) {
        const QString clipboard = seed % 2 == 0 ? QStringLiteral("owned") : QStringLiteral("empty");
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(testing::carelessUserArgument), QString::number(seed), actions, clipboard});
        const bool finished = child.waitForFinished(240'000);
        if (!finished)
            child.kill();
        const QStringList lines = QString::fromUtf8(child.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const bool answered = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        EXPECT_TRUE(answered) << "seed " << seed << ", clipboard " << clipboard.toStdString() << ", "
                              << (finished ? "exit code " + std::to_string(child.exitCode()) : std::string("hung"))
                              << " after " << lines.size() << " lines; the last:\n"
                              << lines.mid(std::max<qsizetype>(0, lines.size() - 25)).join(u'\n').toStdString();
    }
}

// Every enabled control's text reads at 4.5 to 1 or better against what is drawn behind it, on
// the X server's own pixels, under Qt's own look and under GNOME's light, dark and
// high-contrast looks (Qt's GTK platform theme). The window fixes some backgrounds of its own:
// the text on them must not take a dark look's light text colour.
TEST(WithWindowManager, EveryEnabledControlsTextReadsUnderEveryLook)
{
    struct Look {
        const char* name;
        const char* platformTheme;  // none: Qt's own
        const char* gtkTheme;
        bool dark;
    };
    const Look looks[] = {{"Qt's own", nullptr, nullptr, false},
                          {"Adwaita", "gtk3", "Adwaita", false},
                          {"Adwaita dark", "gtk3", "Adwaita:dark", true},
                          {"HighContrast", "gtk3", "HighContrast", false}};
    QString qtsOwnFont;
    for (const Look& look : looks) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
        environment.remove(QStringLiteral("GTK_THEME"));
        if (look.platformTheme) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString::fromLatin1(look.platformTheme));
            environment.insert(QStringLiteral("GTK_THEME"), QString::fromLatin1(look.gtkTheme));
            // GTK keeps a few of GLib's allocations to the end, with stacks that name only GLib:
            // under the sanitizers these children look for no leaks, which the others still do.
            if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
                environment.insert(QStringLiteral("ASAN_OPTIONS"),
                                   environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(testing::textContrastArgument)});
        ASSERT_TRUE(child.waitForFinished(60'000)) << look.name;
        ASSERT_EQ(child.exitCode(), 0) << look.name << "\n" << child.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 20) << look.name;
        // The look took effect: a dark window under the dark look, and GNOME's font under its
        // looks (Qt 6.4 takes only whether a GTK theme is dark from it, not its colours).
        const QColor window(lines.front().section(u' ', 1, 1));
        const QString font = lines.front().section(u' ', 2);
        EXPECT_EQ(window.lightness() < 128, look.dark) << look.name << " " << window.name().toStdString();
        if (!look.platformTheme)
            qtsOwnFont = font;
        else
            EXPECT_NE(font, qtsOwnFont) << look.name << ": Qt's GTK platform theme did not load";
        for (const QString& line : lines.mid(1)) {
            const double ratio = line.section(u' ', -1).toDouble();
            EXPECT_GE(ratio, 4.5) << look.name << ": " << line.toStdString();
        }
    }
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
