/*
 * Drives the colour tab of a real window through whole renders, then checks the document, the
 * status panels and the controls. A render runs inside the click that starts it and lets events
 * through on the way, so a test that must look or press a key in the middle hands
 * afterFirstInsertion a callback before clicking. Esc and the render meet in the window's
 * cancelRequest, which must be back at 0 once a render has stopped.
 */
#include "tests/ui/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace brisolt {
namespace {

using testing::afterFirstInsertion;
using testing::filled;
using testing::WindowTest;

// One line per block of the colour view, with each character's colour.
struct ColouredLine {
    QString text;
    std::vector<QColor> colours;
    QColor lineBreak;  // the colour of the break that begins the line
};

// The break before a block sits just before the block's first position, so its colour is read at
// start - 1. The first block has no break and gets an invalid QColor.
std::vector<ColouredLine> colouredLines(const ColourTextEdit& view)
{
    std::vector<ColouredLine> lines;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        const int start = block.position();
        ColouredLine line{block.text(), {}, start > 0 ? view.shownColourAt(start - 1) : QColor()};
        for (int i = 0; i < line.text.size(); ++i)
            line.colours.push_back(view.shownColourAt(start + i));
        lines.push_back(line);
    }
    return lines;
}

class ColourRenderWindow : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ColourRenderWindow, SampleGivesFiftyLinesInThePixelsColours)
{
    const bool doubleWidth = GetParam();
    form->colourTab.doubleWidth->setChecked(doubleWidth);
    QTest::mouseClick(form->colourTab.render, Qt::LeftButton);

    const QImage sample = form->colourTab.picture->bitmap();
    const auto lines = colouredLines(*form->colourTab.view);
    ASSERT_EQ(lines.size(), 51u);  // an empty first line: the text starts with a line break
    EXPECT_EQ(lines[0].text, "");
    const int perPixel = doubleWidth ? 2 : 1;
    for (int y = 0; y < 50; ++y) {
        const ColouredLine& line = lines[static_cast<std::size_t>(y) + 1];
        ASSERT_EQ(line.text, QString(60 * perPixel, u'@')) << "row " << y;
        EXPECT_EQ(line.lineBreak, sample.pixelColor(0, y)) << "row " << y;
        // Dividing by perPixel turns a column into its pixel: in double width, columns 6 and 7
        // both take pixel 3.
        for (int x = 0; x < 60 * perPixel; ++x)
            ASSERT_EQ(line.colours[static_cast<std::size_t>(x)], sample.pixelColor(x / perPixel, y)) << x << ", " << y;
    }
    EXPECT_EQ(form->colourTab.statusPanels[1]->text(), "100%");
    // Counts the 60 by 50 pixels, so it stays 3000 in double width, where 6000 characters are
    // typed.
    EXPECT_EQ(form->colourTab.statusPanels[2]->text(), "3000 символов");
    EXPECT_TRUE(form->colourTab.statusPanels[3]->text().startsWith("Затраченое время: "));
    EXPECT_EQ(form->colourTab.statusPanels[4]->text(), "");
    EXPECT_TRUE(form->colourTab.render->isEnabled());
    EXPECT_TRUE(form->colourTab.view->isVisible());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Widths, ColourRenderWindow, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "TwoPerPixel" : "OnePerPixel"; });

TEST_F(WindowTest, ColourRenderHidesTheViewAndShowsTheCancelHintWhileItRuns)
{
    form->colourTab.picture->setBitmap(filled(200, 200, Qt::red));
    // Shows that the callback ran; otherwise its expectations would be skipped and the test would
    // still pass.
    bool checked = false;
    afterFirstInsertion(form.get(), form->colourTab.view->document(), [&] {
        EXPECT_FALSE(form->colourTab.view->isVisible());
        EXPECT_FALSE(form->colourTab.render->isEnabled());
        EXPECT_EQ(form->colourTab.statusPanels[4]->text(), "Esc - Отменить");
        checked = true;
    });
    form->colourTab.render->click();
    EXPECT_TRUE(checked);
    // 200 rows of 200 characters and a break make 40200; characterCount() adds one for the end of
    // the document.
    EXPECT_EQ(form->colourTab.view->document()->characterCount(), 200 * 201 + 1);
}

TEST_F(WindowTest, EscAfterAClickOnTheRenderButtonCancels)
{
    form->colourTab.picture->setBitmap(filled(200, 200, Qt::blue));
    QWidget* focusDuringRender = nullptr;
    afterFirstInsertion(form.get(), form->colourTab.view->document(), [&] {
        // Esc goes to whatever holds the focus, as a user's key would. Below, that must be the
        // window itself, not the clicked button.
        focusDuringRender = QApplication::focusWidget();
        QTest::keyClick(focusDuringRender, Qt::Key_Escape);
    });
    QTest::mouseClick(form->colourTab.render, Qt::LeftButton);

    EXPECT_EQ(focusDuringRender, form.get());
    EXPECT_EQ(form->cancelRequest, 0);
    // Without the end of the document, the count must lie strictly between nothing and the full
    // 40200: the render had begun and stopped early.
    const int typed = form->colourTab.view->document()->characterCount() - 1;
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, 200 * 201);
    EXPECT_TRUE(form->colourTab.render->isEnabled());
    EXPECT_TRUE(form->colourTab.view->isVisible());
    EXPECT_EQ(form->colourTab.statusPanels[4]->text(), "");
    // The panel gives the picture's pixels, not how many characters were typed before the stop.
    EXPECT_EQ(form->colourTab.statusPanels[2]->text(), "40000 символов");
}

TEST_F(WindowTest, EscInAFieldDuringAColourRenderDoesNotCancel)
{
    form->colourTab.picture->setBitmap(filled(200, 200, Qt::blue));
    bool pressed = false;
    afterFirstInsertion(form.get(), form->colourTab.view->document(), [&] {
        form->colourTab.artCharacter->setFocus();
        QTest::keyClick(form->colourTab.artCharacter, Qt::Key_Escape);
        pressed = true;
    });
    form->colourTab.render->click();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(form->colourTab.view->document()->characterCount(), 200 * 201 + 1);
}

// A request made while nothing runs is kept for the next render, which stops before typing
// anything and clears it.
TEST_F(WindowTest, EscWhileIdleStopsTheNextColourRenderAtItsFirstPixel)
{
    form->setFocus();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    form->colourTab.render->click();
    EXPECT_TRUE(form->colourTab.view->document()->isEmpty());
    EXPECT_EQ(form->cancelRequest, 0);
    EXPECT_EQ(form->colourTab.statusPanels[1]->text(), "0%");
    EXPECT_EQ(form->colourTab.statusPanels[3]->text(), "Esc-Отменить.  Затраченое время: ");
}

TEST_F(WindowTest, InvalidColourFontSizeIsReportedAndTheWindowRestored)
{
    form->colourTab.fontSize->setEditText(QStringLiteral("abc"));
    form->colourTab.render->click();
    EXPECT_EQ(dialogs.errors, QStringList{"'abc' is not a valid integer value."});
    EXPECT_TRUE(form->colourTab.render->isEnabled());
    EXPECT_TRUE(form->colourTab.view->isVisible());
    // The count is set although nothing was typed: the sample has 60 by 50 pixels.
    EXPECT_EQ(form->colourTab.statusPanels[2]->text(), "3000 символов");
    EXPECT_EQ(form->colourTab.statusPanels[4]->text(), "");
    EXPECT_TRUE(form->colourTab.view->document()->isEmpty());
}

TEST_F(WindowTest, ColourRenderSetsTheViewsFontSizeAndKeepsItsFace)
{
    form->colourTab.fontSize->setEditText(QStringLiteral("12"));
    form->colourTab.render->click();
    EXPECT_EQ(form->colourTab.view->font().pointSize(), 12);
    EXPECT_EQ(form->colourTab.view->font().family(), "Roman");
    QTextCursor cursor(form->colourTab.view->document());
    // A cursor reports the format of the character before it. Position 1 follows the leading line
    // break, so position 2 gives the first typed character.
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().font().pointSize(), 12);
}

}  // namespace
}  // namespace brisolt
