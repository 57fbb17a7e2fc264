/*
 * Drives a real MainWindow through its widgets and compares what a user would meet: geometry,
 * captions, colours, accessible names, focus, keys and rendered text. The WindowTest fixture
 * supplies the window as form and the dialogs object whose recorded errors some tests read. The
 * tables of sizes and controls run as parameterised tests over that fixture. A render handles
 * events while it works, so tests of changes made during one arrange their callback first and then
 * click, and the callback runs inside the click. The exit test builds its own window in a child
 * process, because it ends the program.
 */
#include "tests/ui/window_fixture.h"
#include "ui/adapters/control_adapters.h"

#include <QAccessible>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <functional>

namespace brisolt {
namespace {

using testing::afterFirstInsertion;
using testing::filled;
using testing::WindowTest;

// Expected places for one window size. The size includes the window's frame, while the tops and
// widths are in the coordinates of the tab pages.
struct Layout {
    QSize window;
    int groupBox1Top;
    int colourViewWidth;
    int plainViewWidth;
    int groupBox2Top;
};

// WindowTest already derives from the GoogleTest base, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second base.
class ResizeRules : public WindowTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(ResizeRules, PlaceGroupsAndViews)
{
    const Layout& expected = GetParam();
    // resize takes the size without the frame, so the frame's share, frameGeometry less size, is
    // taken off first. With no frame the difference is zero and the size is used as it is.
    form->resize(expected.window - (form->frameGeometry().size() - form->size()));
    QApplication::processEvents();
    // The expected numbers hold for exactly this size, so a window that did not reach it stops the
    // test.
    ASSERT_EQ(form->frameGeometry().size(), expected.window);

    EXPECT_EQ(form->colourTab.options->geometry(), QRect(0, expected.groupBox1Top, 301, 161));
    EXPECT_EQ(form->bwTab.options->geometry(), QRect(0, expected.groupBox2Top, 210, 225));
    EXPECT_EQ(form->colourTab.view->width(), expected.colourViewWidth);
    EXPECT_EQ(form->bwTab.view->width(), expected.plainViewWidth);
    // Both views stay against their page's right edge and fill its height.
    EXPECT_EQ(form->colourTab.view->geometry().right(), form->colourTab.page->width() - 1);
    // QRect's right and bottom name the last pixel inside, not the first one past it, hence the
    // ones added and subtracted in these checks.
    EXPECT_EQ(form->colourTab.view->geometry().bottom(), form->colourTab.statusBar->geometry().top() - 1);
    const QSize page = form->colourTab.page->size();
    EXPECT_EQ(form->colourTab.statusBar->geometry(), QRect(0, page.height() - 19, page.width(), 19));
    // Pages 16 pixels narrower and 62 lower than the window put the colour view 2 pixels right
    // of its group, the colour tab's group on the status bar and the plain view on its group's
    // right edge.
    EXPECT_EQ(form->colourTab.page->size(), expected.window - QSize(16, 62));
    // The group starts at 0 and is 301 wide, so its right is 300 and the view starts at 303, which
    // leaves columns 301 and 302 free. At 820 the page is 804 wide, and 804 - 303 gives the view's
    // 501.
    EXPECT_EQ(form->colourTab.view->x(), form->colourTab.options->geometry().right() + 3);
    EXPECT_EQ(form->colourTab.options->geometry().bottom() + 1, form->colourTab.statusBar->y());
    // A page that is not in front takes its size when it comes to the front.
    form->pages->setCurrentWidget(form->bwTab.page);
    QApplication::processEvents();
    EXPECT_EQ(form->bwTab.view->geometry().right(), form->bwTab.page->width() - 1);
    EXPECT_EQ(form->bwTab.view->height(), form->bwTab.page->height());
    // The group is 210 wide from 0, so its right is 209 and the view starts at 210. On a page of
    // 804 that leaves the 594 in the table.
    EXPECT_EQ(form->bwTab.view->x(), form->bwTab.options->geometry().right() + 1);
}

// The second window is 200 wider and 100 taller than the first: both views gain the 200 and both
// groups move down by the 100, while the groups keep their sizes. The cases are named by size,
// such as 820x601.
INSTANTIATE_TEST_SUITE_P(Sizes, ResizeRules, ::testing::Values(
    Layout{{820, 601}, 359, 501, 594, 335},
    Layout{{1020, 701}, 459, 701, 794, 435}),
    [](const auto& info) { return std::to_string(info.param.window.width()) + "x" + std::to_string(info.param.window.height()); });

TEST_F(WindowTest, StartsAt820By601WithTheColourTabInFront)
{
    EXPECT_EQ(form->frameGeometry().size(), QSize(820, 601));
    EXPECT_EQ(form->windowTitle(), "BRISOLT");
    EXPECT_EQ(form->pages->currentWidget(), form->colourTab.page);
    EXPECT_EQ(form->pages->tabText(0), "Color     (Word pad)");
    EXPECT_EQ(form->pages->tabText(1), "  BW    (Notepad)");
    EXPECT_EQ(form->colourTab.picture->size(), QSize(60, 50));
    EXPECT_EQ(form->bwTab.picture->size(), QSize(49, 11));
    EXPECT_EQ(form->rampThresholds.band1Top, 60);
    EXPECT_EQ(form->rampThresholds.band4Top, 190);
    EXPECT_FALSE(form->colourTab.doubleHeight->isEnabled());
    EXPECT_FALSE(form->colourTab.doubleHeight->isChecked());
    EXPECT_FALSE(form->colourTab.doubleWidth->isChecked());
    for (QLabel* panel : form->colourTab.statusPanels)
        EXPECT_EQ(panel->text(), "");
}

// The name is the widget's object name, by which the test finds it. The geometry is relative to
// the widget's parent, so controls in different groups can have the same numbers.
struct Control {
    const char* name;
    QRect geometry;
    const char* text;
};

class Controls : public WindowTest, public ::testing::WithParamInterface<Control> {};

// Gives the text a user reads on the control. For an editable combo box that is the current text,
// whether or not it is in the list.
QString textOf(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText();
    // Other widgets, such as the pictures, have no caption. A null QString compares equal to the
    // empty text their rows expect.
    return {};
}

TEST_P(Controls, SitAtTheirPlacesWithTheirTexts)
{
    // findChild searches the whole tree below the window, so controls inside groups and pages are
    // found too.
    auto* widget = form->findChild<QWidget*>(GetParam().name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), GetParam().geometry);
    EXPECT_EQ(textOf(widget), QString::fromUtf8(GetParam().text));
}

// Texts are compared whole, spaces included: the run before the caption of Button1 and the single
// space in Edit6 are part of what is checked.
INSTANTIATE_TEST_SUITE_P(Layout, Controls, ::testing::Values(
    Control{"Button1", {5, 12, 281, 21}, "                 Рендерить :)"},
    Control{"ComboBox1", {5, 36, 49, 21}, "1"},
    Control{"CheckBox1", {5, 104, 41, 17}, "2xY"},
    Control{"CheckBox2", {5, 88, 41, 17}, "2xX"},
    Control{"Button2", {69, 36, 217, 21}, "Открыть картинку"},
    Control{"Button3", {69, 108, 217, 21}, "Сохранить текст"},
    Control{"Button4", {69, 84, 217, 21}, "Очистить текст"},
    Control{"Button5", {69, 132, 217, 21}, "Выход"},
    Control{"Edit1", {5, 60, 49, 21}, "@"},
    Control{"Button6", {69, 60, 217, 21}, "Шрифты"},
    Control{"Image1", {4, 7, 60, 50}, ""},
    Control{"Image2", {8, 24, 49, 11}, ""},
    Control{"Button7", {9, 92, 193, 21}, "Рендерить"},
    Control{"Edit2", {8, 16, 33, 21}, "@"},
    Control{"Edit3", {48, 16, 33, 21}, "O"},
    Control{"Edit4", {88, 16, 33, 21}, "o"},
    Control{"Edit5", {128, 16, 33, 21}, "."},
    Control{"Edit6", {168, 16, 33, 21}, " "},
    Control{"ComboBox2", {9, 52, 41, 21}, "6"},
    Control{"Button8", {9, 164, 193, 21}, "Выход"},
    Control{"Button9", {9, 116, 193, 21}, "Сохранить текст"},
    Control{"Button10", {9, 140, 193, 21}, "Открыть картинку"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ControlsHaveTheirFontsColoursAndCursors)
{
    EXPECT_TRUE(form->colourTab.render->font().bold());
    EXPECT_TRUE(form->bwTab.render->font().bold());
    EXPECT_FALSE(form->colourTab.openPicture->font().bold());
    EXPECT_EQ(form->colourTab.openPicture->font().pointSize(), 8);
    // family gives the name the font was asked for, not the face the system found for it, so this
    // holds on a machine without that font.
    EXPECT_EQ(form->colourTab.view->font().family(), "Roman");
    EXPECT_TRUE(form->colourTab.view->font().bold());
    EXPECT_EQ(form->colourTab.artCharacter->font(), form->colourTab.view->font());
    EXPECT_EQ(form->bwTab.view->font().family(), "Courier New");
    EXPECT_EQ(form->bwTab.view->font().pointSize(), 6);

    const QColor skyBlue(166, 202, 240);
    EXPECT_EQ(form->palette().color(QPalette::Window), skyBlue);
    EXPECT_EQ(form->colourTab.options->palette().color(QPalette::Window), skyBlue);
    EXPECT_NE(form->bwTab.options->palette().color(QPalette::Window), skyBlue);

    EXPECT_TRUE(form->colourTab.render->isDefault());
    EXPECT_EQ(form->colourTab.render->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->bwTab.exit->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->bwTab.openPicture->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form->bwTab.view->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form->colourTab.view->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    // Each channel from 0 to 1 is turned from its sRGB value into linear light, and the three are
    // then weighted by how bright the eye finds them. The weights add up to 1, so white has a
    // luminance of 1 and black of 0.
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, and equal
    // colours give 1. Putting the lighter one on top makes the order of the arguments irrelevant.
    return (lighter + 0.05) / (darker + 0.05);
}

TEST_F(WindowTest, TheDisabledCheckBoxCaptionStandsOutFromItsGroup)
{
    // Read from the palette's Disabled group, the one Qt paints a disabled caption with, and not
    // from the widget's current colours.
    const QColor caption = form->colourTab.doubleHeight->palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor group = form->colourTab.options->palette().color(QPalette::Window);
    EXPECT_GE(contrast(caption, group), 3.0) << caption.name().toStdString();
}

TEST_F(WindowTest, StatusPanelsHaveTheirWidthsAndTheLastStretches)
{
    const int widths[] = {50, 50, 120, 150};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->colourTab.statusPanels[i]->width(), widths[i]) << "panel " << i;
    // The four fixed panels take 50 + 50 + 120 + 150 = 370 pixels of a page 804 wide, so a last
    // panel that stretches has far more than 200.
    EXPECT_GT(form->colourTab.statusPanels[4]->width(), 200);
}

TEST_F(WindowTest, AssistiveTechnologyNamesEachControlAsTheWindowShowsIt)
{
    const ColourTab& colour = form->colourTab;
    const BlackAndWhiteTab& bw = form->bwTab;
    // The size fields are asked through the line edit inside the combo box, which is an accessible
    // object of its own and needs its own name.
    const std::pair<QWidget*, QString> named[] = {
        {colour.view, "Цветной текст"},         {bw.view, "Чёрно-белый текст"},
        {colour.artCharacter, "Символ"},         {colour.fontSize->lineEdit(), "Размер шрифта"},
        {bw.fontSize->lineEdit(), "Размер шрифта"}, {colour.doubleWidth, "2xX"},
        {colour.saveText, "Сохранить текст"},    {bw.rampFields[0], "Символ тона 1 из 5"},
        {bw.rampFields[4], "Символ тона 5 из 5"},
    };
    for (const auto& [control, name] : named) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr) << control->objectName().toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << control->objectName().toStdString();
    }
    // No control a user reaches with Tab is announced by its name in the code.
    for (QWidget* control = colour.view; control != nullptr && control != bw.openPicture->nextInFocusChain();
         control = control->nextInFocusChain()) {
        // The focus chain is a ring, so the walk needs its own end: it runs from the colour view
        // up to and including the plain tab's picture button. Names are trimmed so that a caption
        // of spaces does not count as one.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        // The chain also holds widgets that Tab passes over, such as containers and labels, and
        // they may go without a name.
        if (control->focusPolicy() & Qt::TabFocus) {
            EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
            EXPECT_NE(name, control->objectName());
        }
    }
}

TEST_F(WindowTest, TabOrderFollowsTheLayout)
{
    const ColourTab& tab = form->colourTab;
    QWidget* expected[] = {tab.render,   tab.fontSize, tab.doubleWidth,  tab.openPicture, tab.saveText,
                           tab.clearText, tab.exit,    tab.artCharacter, tab.chooseFont};
    // Starting in the view also shows that Tab leaves it instead of being typed into the text.
    form->colourTab.view->setFocus();
    for (QWidget* next : expected) {
        // The key goes to whichever widget has the focus, as a keyboard's would, so one wrong step
        // shows in the steps after it as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(WindowTest, EscOnTheWindowItselfRequestsCancelWhateverModifiers)
{
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Reset in each round, so that the 1 below comes from this click and not from the round
        // before.
        form->cancelRequest = 0;
        form->setFocus();
        QTest::keyClick(form.get(), Qt::Key_Escape, modifiers);
        EXPECT_EQ(form->cancelRequest, 1);
    }
}

// Builds the event by hand in order to set its auto-repeat flag, which QTest::keyClick offers no
// way to do. sendEvent delivers it before returning, so an event on the stack is enough.
void sendKey(QWidget* receiver, QEvent::Type type, bool autoRepeat)
{
    QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(receiver, &event);
}

TEST_F(WindowTest, AHeldEscCountsOnceWhenReleased)
{
    form->setFocus();
    // Only the first press and the last release are unmarked. The ten pairs between them must
    // leave the request at 0, or one held key would count many times.
    sendKey(form.get(), QEvent::KeyPress, false);
    // A held key repeats as pairs of release and press, each marked as a repeat.
    for (int repeat = 0; repeat < 10; ++repeat) {
        sendKey(form.get(), QEvent::KeyRelease, true);
        sendKey(form.get(), QEvent::KeyPress, true);
    }
    EXPECT_EQ(form->cancelRequest, 0);
    sendKey(form.get(), QEvent::KeyRelease, false);
    EXPECT_EQ(form->cancelRequest, 1);
}

TEST_F(WindowTest, TheReleaseOfAnEscPressedElsewhereIsNotTheWindows)
{
    // A dialog closes on Esc's press; the release then reaches the window.
    form->setFocus();
    // A release with no press before it: the window may count only a release whose press it
    // received itself.
    QTest::keyRelease(form.get(), Qt::Key_Escape);
    EXPECT_EQ(form->cancelRequest, 0);
    // Pressed in a field, released once the window itself has the focus.
    form->colourTab.artCharacter->setFocus();
    // The press goes to the field and the release to the window, so looking at the release alone
    // would count it wrongly.
    QTest::keyPress(form->colourTab.artCharacter, Qt::Key_Escape);
    form->setFocus();
    QTest::keyRelease(form.get(), Qt::Key_Escape);
    EXPECT_EQ(form->cancelRequest, 0);
}

TEST_F(WindowTest, DisablingTheRenderButtonOfAnInactiveWindowPassesItsFocusToTheWindow)
{
    form->colourTab.render->setFocus();
    // Another window takes the activation, as when no window manager gives it to ours.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_NE(QApplication::activeWindow(), form.get());
    // The window's own focusWidget remembers its focused child while another window is active,
    // whereas QApplication::focusWidget would not give it here. These two checks make sure that
    // the inactive case is the one tested.
    ASSERT_EQ(form->focusWidget(), form->colourTab.render);

    ButtonSwitch(form->colourTab.render).setEnabled(false);
    // With the focus on the window itself, a later Esc reaches the window instead of a disabled
    // button.
    EXPECT_EQ(form->focusWidget(), form.get());
}

TEST_F(WindowTest, EscOnAFocusedControlLeavesTheRequestAlone)
{
    const ColourTab& tab = form->colourTab;
    for (QWidget* control : std::initializer_list<QWidget*>{tab.artCharacter, tab.fontSize, tab.openPicture}) {
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
        // Qt offers a key a control ignores to its parents in turn, so this Esc may still arrive
        // at the window, which must not count it.
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_EQ(form->cancelRequest, 0) << control->objectName().toStdString();
    }
    form->setFocus();
    // With the focus on the window, a key other than Esc must not count either.
    QTest::keyClick(form.get(), Qt::Key_A);
    EXPECT_EQ(form->cancelRequest, 0);
}

TEST_F(WindowTest, EnterClicksTheRenderButtonOnlyOnTheColourTab)
{
    QSignalSpy renders(form->colourTab.render, &QPushButton::clicked);
    QSignalSpy opens(form->colourTab.openPicture, &QPushButton::clicked);
    const ColourTab& tab = form->colourTab;
    for (QWidget* control : std::initializer_list<QWidget*>{tab.artCharacter, tab.fontSize, tab.doubleWidth}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
    }
    // One click for each of the three controls, none of which is the button itself.
    EXPECT_EQ(renders.count(), 3);
    // An editable combo box by default adds its text to the list on Enter, so the count is checked
    // as well.
    EXPECT_EQ(form->colourTab.fontSize->count(), 9);  // Enter adds nothing to the list

    form->colourTab.openPicture->setFocus();
    QTest::keyClick(form->colourTab.openPicture, Qt::Key_Return);
    // A focused button takes Enter for itself, and the render count must stay at 3.
    EXPECT_EQ(opens.count(), 1);
    EXPECT_EQ(renders.count(), 3);

    form->pages->setCurrentWidget(form->bwTab.page);
    form->bwTab.rampFields[0]->setFocus();
    QTest::keyClick(form->bwTab.rampFields[0], Qt::Key_Return);
    EXPECT_EQ(renders.count(), 3);
}

TEST_F(WindowTest, BlackAndWhiteRenderOfTheSampleGivesElevenLinesOf98)
{
    form->pages->setCurrentWidget(form->bwTab.page);
    QTest::mouseClick(form->bwTab.render, Qt::LeftButton);
    const QStringList lines = form->bwTab.view->toPlainText().split(u'\n');
    // Eleven rows each end in a line break, so split gives a twelfth, empty piece. Stopping on
    // another count keeps the indexes below in range.
    ASSERT_EQ(lines.size(), 12);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(lines[i].size(), 98) << "line " << i;
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(form->bwTab.view->font().pointSize(), 6);
    // Every band of the ramp shows in the sample.
    for (QChar c : QStringLiteral("@Oo. "))
        EXPECT_TRUE(form->bwTab.view->toPlainText().contains(c)) << c.toLatin1();
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(WindowTest, RenderTypesAtTheEndWhereverTheCaretWas)
{
    form->bwTab.view->setPlainText(QStringLiteral("abc"));
    QTextCursor cursor = form->bwTab.view->textCursor();
    cursor.setPosition(1);
    form->bwTab.view->setTextCursor(cursor);
    form->bwTab.picture->setBitmap(QImage(1, 1, QImage::Format_RGB32));
    form->bwTab.picture->setBitmap([] { QImage i(1, 1, QImage::Format_RGB32); i.fill(Qt::black); return i; }());
    form->bwTab.render->click();
    // One black pixel becomes the first character of the ramp twice, then a line break. It follows
    // abc although the caret stood after a.
    EXPECT_EQ(form->bwTab.view->toPlainText(), "abc@@\n");
    EXPECT_FALSE(form->bwTab.view->document()->isUndoAvailable());
}

TEST_F(WindowTest, InvalidFontSizeIsReportedAndNothingIsTyped)
{
    form->bwTab.fontSize->setEditText(QStringLiteral("abc"));
    form->bwTab.render->click();
    // The bad size is reported once, and the checks below show that the render stopped before it
    // changed the text or the font.
    EXPECT_EQ(dialogs.errors, QStringList{"'abc' is not a valid integer value."});
    EXPECT_EQ(form->bwTab.view->toPlainText(), "");
    EXPECT_EQ(form->bwTab.view->font().pointSize(), 6);
}

// The characters of text, line breaks left out.
QString withoutLineBreaks(QString text)
{
    return text.remove(u'\n');
}

TEST_F(WindowTest, RampEditDuringARenderAppliesFromThePixelAfterIt)
{
    form->bwTab.picture->setBitmap(filled(200, 200, Qt::black));
    // Set up before the click: the callback changes the first ramp field once the render has begun
    // to insert its text.
    afterFirstInsertion(form.get(), form->bwTab.view->document(), [&] { form->bwTab.rampFields[0]->setText(QStringLiteral("#")); });
    form->bwTab.render->click();

    const QString text = form->bwTab.view->toPlainText();
    // Each of the 200 rows is 400 characters, two a pixel, and a line break: 200 * 401 = 80,200.
    ASSERT_EQ(text.size(), 200 * 401);
    const qsizetype firstChanged = text.indexOf(u'#');
    ASSERT_GT(firstChanged, 0);
    // The text before the first # must be @ throughout, and the text from it on must be #
    // throughout, so the change takes effect once and is not mixed in.
    EXPECT_EQ(withoutLineBreaks(text.left(firstChanged)), QString(withoutLineBreaks(text.left(firstChanged)).size(), u'@'));
    EXPECT_EQ(withoutLineBreaks(text.mid(firstChanged)), QString(withoutLineBreaks(text.mid(firstChanged)).size(), u'#'));
    // Counts from the start of the row. In the first row lastIndexOf gives -1, and adding 1 makes
    // the start 0. A # at 405 follows the break at 400, so its row starts at 401 and its column is
    // 4: even, the first of a pixel's two characters.
    const qsizetype column = firstChanged - (text.lastIndexOf(u'\n', firstChanged) + 1);
    EXPECT_EQ(column % 2, 0) << "the two characters of a pixel differ";
}

TEST_F(WindowTest, SecondRenderClickedDuringARenderRunsWhollyInsideIt)
{
    form->bwTab.picture->setBitmap(filled(200, 200, Qt::black));
    bool nested = false;
    afterFirstInsertion(form.get(), form->bwTab.view->document(), [&] {
        form->bwTab.rampFields[0]->setText(QStringLiteral("#"));
        // This click returns only when the inner render is done. Setting @ again afterwards lets
        // the outer render go on with its own character, so the two can be told apart.
        form->bwTab.render->click();
        form->bwTab.rampFields[0]->setText(QStringLiteral("@"));
        nested = true;
    });
    form->bwTab.render->click();
    ASSERT_TRUE(nested);

    const QString text = form->bwTab.view->toPlainText();
    // Both renders are complete: two texts of 80,200 characters, with 200 * 400 = 80,000 of each
    // character.
    EXPECT_EQ(text.size(), 2 * 200 * 401);
    EXPECT_EQ(text.count(u'#'), 200 * 400);
    EXPECT_EQ(text.count(u'@'), 200 * 400);
    const qsizetype first = text.indexOf(u'#');
    const qsizetype last = text.lastIndexOf(u'#');
    EXPECT_GT(first, 0);
    // The text ends in a character and a line break, so a last # before that character shows that
    // the outer render went on after the inner one.
    EXPECT_LT(last, text.size() - 2);
    // No @ may lie between the first # and the last, or the outer render would have typed into the
    // inner one.
    EXPECT_EQ(withoutLineBreaks(text.mid(first, last - first + 1)).count(u'@'), 0) << "the inner render was split";
}

TEST_F(WindowTest, ClosingDuringARenderWaitsForItsEnd)
{
    form->pages->setCurrentWidget(form->bwTab.page);
    form->bwTab.picture->setBitmap(filled(200, 200, Qt::black));
    bool closedDuringRender = false;
    // The timer is due at once but fires only when events are handled, which first happens inside
    // the render below. close gives false there, as the window refuses to close for the moment.
    QTimer::singleShot(0, form.get(), [&] {
        closedDuringRender = !form->close();
        EXPECT_TRUE(form->isVisible());
    });
    form->bwTab.render->click();
    EXPECT_TRUE(closedDuringRender);
    EXPECT_EQ(form->bwTab.view->toPlainText().size(), 200 * 401);
    // The render has returned, yet the window is still open: the close put off is carried out by
    // the event loop, which qWait runs.
    EXPECT_TRUE(form->isVisible());
    QTest::qWait(20);
    EXPECT_FALSE(form->isVisible());
}

TEST(ExitButton, EndsTheProgramAtOnceFromInsideARender)
{
    // The block runs in a child process, so the exit ends that process and not the test program.
    // The timer clicks the exit button during the render of 500 by 500 pixels. If the click came
    // back and the render finished, the child would end with 3 instead of the expected 0.
    EXPECT_EXIT(
        {
            testing::FakeDialogs dialogs;
            MainWindow form(dialogs);
            form.show();
            form.bwTab.picture->setBitmap(testing::filled(500, 500, Qt::black));
            QTimer::singleShot(0, &form, [&] { form.bwTab.exit->click(); });
            form.bwTab.render->click();
            std::fprintf(stderr, "the render went on");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace brisolt
