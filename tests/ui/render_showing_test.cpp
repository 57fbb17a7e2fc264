// How the views show a render: the plain view shows the text only every few hundred
// milliseconds while a render runs, and all of it when the render ends; the colour view lays
// its rows out left to right, and keeps its scroll bars put while it is hidden.
#include "tests/ui/window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

namespace brisolt::testing {
namespace {

TEST_F(WindowTest, BlackAndWhiteRenderEndsWithTheLastLineInSightAndTheViewPainting)
{
    form->pages->setCurrentWidget(form->bwTab.page);
    form->bwTab.picture->setBitmap(filled(30, 400, Qt::white));
    form->bwTab.render->click();
    QApplication::processEvents();

    QPlainTextEdit* view = form->bwTab.view;
    EXPECT_EQ(view->document()->blockCount(), 401);
    EXPECT_TRUE(view->viewport()->updatesEnabled());
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0) << "the view was never told the text's size";
    EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect().center())) << "the caret is out of sight";
}

// Shown again at its end, the colour view shows the last rows, where the caret is.
TEST_F(WindowTest, ColourRenderEndsWithTheLastLineInSight)
{
    form->colourTab.picture->setBitmap(filled(30, 400, Qt::red));
    form->colourTab.render->click();
    QApplication::processEvents();

    QPlainTextEdit* view = form->colourTab.view;
    EXPECT_EQ(view->document()->blockCount(), 401);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0) << "the view was never told the text's size";
    EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect().center())) << "the caret is out of sight";
}

// A row of art reads left to right, whatever its character; a right-to-left letter would
// otherwise turn its rows around.
TEST_F(WindowTest, ColourRenderLaysRowsOutLeftToRightAlsoAfterAClear)
{
    form->colourTab.artCharacter->setText(QStringLiteral("א"));
    for (int render = 0; render < 2; ++render) {
        form->colourTab.render->click();
        for (QTextBlock block = form->colourTab.view->document()->begin(); block.isValid(); block = block.next())
            ASSERT_EQ(block.textDirection(), Qt::LeftToRight) << "render " << render << ", row " << block.blockNumber();
        form->colourTab.clearText->click();
    }
}

// The colour view's scroll bars stay on while a render types into the hidden view, and show
// only when the text needs them again once it ends, however it ends.
TEST_F(WindowTest, ColourRenderLeavesTheScrollBarsShownOnlyWhenNeeded)
{
    for (const QString& fontSize : {QStringLiteral("1"), QStringLiteral("abc")}) {
        form->colourTab.fontSize->setEditText(fontSize);
        form->colourTab.render->click();
        QApplication::processEvents();
        EXPECT_EQ(form->colourTab.view->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << fontSize.toStdString();
        EXPECT_EQ(form->colourTab.view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << fontSize.toStdString();
        EXPECT_FALSE(form->colourTab.view->verticalScrollBar()->isVisible()) << "the sample's fifty short lines fit";
    }
    EXPECT_EQ(dialogs.errors.size(), 1);
}

}  // namespace
}  // namespace brisolt::testing
