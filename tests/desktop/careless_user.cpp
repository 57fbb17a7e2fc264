/*
 * Plays a seeded stream of random keys, clicks, drags, wheel turns and button presses into a live
 * main window, then checks that a render still puts its art in the view. carelessUser reads the
 * seed, the number of actions and the clipboard's starting state from the arguments, sets up small
 * pictures and calls act once per action. Each input is printed before it is sent, so the last
 * line of output names what was under way if the process dies or hangs. The exit code carries the
 * result.
 */
#include "tests/desktop/careless_user.h"

#include "tests/desktop/desktop_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace brisolt::testing {
namespace {

// Every random choice is drawn from the one generator, so a seed repeats a session as long as the
// window responds alike. An added, removed or reordered draw changes everything after it. The
// standard doesn't fix how uniform_int_distribution maps its numbers, so another standard library
// may play a different session from the same seed.
class CarelessUser {
public:
    CarelessUser(MainWindow& form, unsigned seed) : form_(form), random_(seed) {}

    void act()
    {
        // The bounds are cumulative percentages: 45 keys, 15 clicks, 10 drags, 12 buttons, and 6
        // each for tabs, the wheel and font sizes. A draw of 75 is past 70 but below 82, so it
        // presses a button.
        const int choice = pick(100);
        if (choice < 45)
            key();
        else if (choice < 60)
            click();
        else if (choice < 70)
            dragInView();
        else if (choice < 82)
            button();
        else if (choice < 88)
            switchTab();
        else if (choice < 94)
            scroll();
        else
            fontSize();
        // Lets the window handle what the action left in the queue, such as repaints, before the
        // next one.
        QApplication::processEvents();
    }

private:
    // Gives 0 to count - 1, so count must be at least 1.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    static void say(const std::string& action)
    {
        // Flushed line by line, because output to a pipe or file is buffered and a crash would
        // lose the lines that matter.
        std::printf("%s\n", action.c_str());
        std::fflush(stdout);
    }
    QPlainTextEdit& shownView() const
    {
        if (form_.pages->currentWidget() == form_.colourTab.page)
            return *form_.colourTab.view;
        return *form_.bwTab.view;
    }
    QWidget* focused() const
    {
        // Qt reports no focus widget while no window of the application is active; the keys then
        // go to the view on show.
        QWidget* widget = QApplication::focusWidget();
        return widget != nullptr ? widget : &shownView();
    }

    void key()
    {
        // The text is passed on only for Qt::Key_unknown. For the other keys QTest works out the
        // text from the key code, and the column serves as a note.
        struct Key {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* text;  // for a key Qt has no code for
        };
        static const Key keys[] = {
            {"x", Qt::Key_X, Qt::NoModifier, "x"},
            {"@", Qt::Key_At, Qt::NoModifier, "@"},
            {"Cyrillic ж", Qt::Key_unknown, Qt::NoModifier, "ж"},
            {"Return", Qt::Key_Return, Qt::NoModifier, "\r"},
            {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
            {"Backspace", Qt::Key_Backspace, Qt::NoModifier, ""},
            {"Delete", Qt::Key_Delete, Qt::NoModifier, ""},
            {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, ""},
            {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, ""},
            {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, ""},
            {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, ""},
            {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, ""},
            {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, ""},
            {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, ""},
            {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, ""},
            {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, ""},
            {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, ""},
            {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, ""},
            {"Left", Qt::Key_Left, Qt::NoModifier, ""},
            {"Down", Qt::Key_Down, Qt::NoModifier, ""},
            {"Page Down", Qt::Key_PageDown, Qt::NoModifier, ""},
            {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, ""},
            {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, ""},
        };
        const Key& key = keys[pick(int(std::size(keys)))];
        QWidget* target = focused();
        // A key on an exit would end the session before its last action.
        if (target == form_.colourTab.exit || target == form_.bwTab.exit)
            target = &shownView();
        say(std::string("key ") + key.name + " on " + target->objectName().toStdString());
        if (key.key == Qt::Key_unknown)
            QTest::sendKeyEvent(QTest::Click, target, key.key, QString::fromUtf8(key.text), key.modifiers);
        else
            QTest::keyClick(target, key.key, key.modifiers);
    }

    QPoint somewhereIn(const QWidget& widget)
    {
        // A widget of no width or height still gives pick a valid count: a width of 0 becomes
        // pick(1), which is 0. The braces matter as well, since they fix the order of the two
        // draws, x before y, which function arguments would leave to the compiler.
        return {pick(std::max(1, widget.width())), pick(std::max(1, widget.height()))};
    }

    void click()
    {
        QPlainTextEdit& view = shownView();
        // Mouse events go to the viewport, the child widget that shows the text, and positions are
        // in its coordinates.
        const QPoint at = somewhereIn(*view.viewport());
        // One click in four holds Shift, which stretches the selection from the caret instead of
        // dropping it.
        const bool shift = pick(4) == 0;
        say("click at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + (shift ? " with Shift" : "") +
            " in " + view.objectName().toStdString());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, at);
    }

    // A selection dragged out with the mouse. A drag that starts on selected text would start
    // dragging the text, which only a real pointer ends: the press comes after a click that
    // leaves nothing selected.
    void dragInView()
    {
        QPlainTextEdit& view = shownView();
        const QPoint from = somewhereIn(*view.viewport());
        const QPoint to = somewhereIn(*view.viewport());
        say("drag from " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " +
            std::to_string(to.x()) + "," + std::to_string(to.y()) + " in " + view.objectName().toStdString());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // Built by hand to state that the left button is held during the move: no button changes,
        // hence NoButton, but LeftButton is among those down. Without it the view would take the
        // move as hovering and select nothing.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view.viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // The mouse wheel, which moves the view away from the caret and its selection.
    void scroll()
    {
        QPlainTextEdit& view = shownView();
        const QPoint at = somewhereIn(*view.viewport());
        // From 1 to 20 notches either way, never 0. Qt counts 120 to a notch, and a negative delta
        // scrolls down, so 3 notches here become -360 and move towards the end of the text.
        const int notches = pick(2) == 0 ? -(1 + pick(20)) : 1 + pick(20);
        say("wheel " + std::to_string(notches) + " in " + view.objectName().toStdString());
        QWheelEvent wheel(QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
    }

    void button()
    {
        // Every button but the exits; the dialogs the others open are closed at once.
        const ColourTab& colour = form_.colourTab;
        const BlackAndWhiteTab& bw = form_.bwTab;
        QPushButton* const buttons[] = {colour.render,      colour.openPicture, colour.saveText, colour.clearText,
                                        colour.chooseFont, bw.render,          bw.saveText,     bw.openPicture};
        QPushButton* button = buttons[pick(int(std::size(buttons)))];
        // Buttons on the tab that isn't showing count as invisible. Such a pick does nothing and
        // prints nothing, but still uses up one of the session's actions.
        if (!button->isVisible() || !button->isEnabled())
            return;
        // Keys pressed while a render runs reach the window between its pixels.
        const bool render = button == form_.colourTab.render || button == form_.bwTab.render;
        // Up to three keys, for renders only.
        const int waiting = render ? pick(4) : 0;
        say("button " + button->objectName().toStdString() + " " + button->text().toStdString() +
            (waiting > 0 ? " with " + std::to_string(waiting) + " keys waiting" : ""));
        for (int i = 0; i < waiting; ++i) {
            static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Down, Qt::Key_X, Qt::Key_Delete};
            const Qt::Key key = keys[pick(int(std::size(keys)))];
            const Qt::KeyboardModifiers modifiers = pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            const QString text = key == Qt::Key_X ? QStringLiteral("x") : key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
            say("  waiting key " + QKeySequence(key | modifiers).toString().toStdString());
            // Posted, not sent: a sent event would be handled here, before the click, whereas a
            // posted one stays queued until the running render lets events through. The queue
            // takes ownership of the events, so they are allocated with new and not deleted here.
            QCoreApplication::postEvent(focused(), new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
            QCoreApplication::postEvent(focused(), new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void switchTab()
    {
        // A click on the other tab, which leaves the keyboard's focus where Qt puts it.
        const int index = form_.pages->currentIndex() == 0 ? 1 : 0;
        // tabRect is in the tab bar's coordinates, so the click goes to the bar and not to the
        // page widget.
        QTabBar* tabs = form_.pages->tabBar();
        say("tab " + std::to_string(index));
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    }

    void fontSize()
    {
        static const char* const sizes[] = {"1", "2", "9", "12", "20"};
        const char* size = sizes[pick(int(std::size(sizes)))];
        say(std::string("font size ") + size);
        // Goes to the colour tab's field even while the other tab is showing.
        form_.colourTab.fontSize->setEditText(QString::fromLatin1(size));
    }

    MainWindow& form_;
    std::mt19937 random_;
};

}  // namespace

// Returns 0 when the final render shows its art, 2 for too few arguments, 3 when the window didn't
// show and 4 when the art is missing.
int carelessUser(int argc, char* argv[])
{
    if (argc < 5)
        return 2;
    // strtoul and strtol give 0 for text that is no number: the seed is then 0, and with 0 actions
    // the run goes straight to the final check.
    const unsigned seed = unsigned(std::strtoul(argv[2], nullptr, 10));
    const long actions = std::strtol(argv[3], nullptr, 10);
    const bool clipboardOwned = std::string(argv[4]) == "owned";
    ChildWindow window(argc, argv);
    if (!window.shown)
        return 3;
    MainWindow& form = window.form;
    form.activateWindow();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboardOwned) {
        // Two lines, the second in Cyrillic, so that a paste brings in both a line break and
        // letters beyond ASCII.
        clipboard->setText(QStringLiteral("from another program\nтекст"));
    } else {
        // X11 keeps the clipboard and the mouse selection apart, so both are emptied.
        clipboard->clear(QClipboard::Clipboard);
        clipboard->clear(QClipboard::Selection);
    }
    // Small pictures, so that renders take little of the run.
    form.colourTab.picture->setBitmap(manyColours(40, 20));
    form.bwTab.picture->setBitmap(manyColours(30, 15));
    form.colourTab.view->setFocus();
    CarelessUser user(form, seed);
    for (long i = 0; i < actions; ++i)
        user.act();

    // Still answering: a render shows its art.
    std::printf("the window answers?\n");
    // Puts back what the session may have changed: the page, the font size, the doubling and the
    // picture. The old text is cleared first, so that line breaks left over from the session can't
    // pass for the new art.
    form.pages->setCurrentWidget(form.colourTab.page);
    form.colourTab.clearText->click();
    form.colourTab.fontSize->setEditText(QStringLiteral("1"));
    form.colourTab.doubleHeight->setChecked(false);
    form.colourTab.doubleWidth->setChecked(false);
    form.colourTab.picture->setBitmap(filled(3, 2, Qt::red));
    form.colourTab.render->click();
    // Read straight after the click, so this relies on the render finishing within it. The picture
    // is 2 pixels high and each row ends in a line break, hence at least two.
    return form.colourTab.view->toPlainText().count(QChar(u'\n')) >= 2 ? 0 : 4;
}

}  // namespace brisolt::testing
