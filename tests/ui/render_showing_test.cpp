// While a render runs, its view shows the text only every few hundred milliseconds; when the
// render ends, the view shows all of it at once.
#include "window_fixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace brisolt::testing {
namespace {

TEST_F(WindowTest, BlackAndWhiteRenderEndsWithTheLastLineInSightAndTheViewPainting)
{
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    form->Image2->setBitmap(filled(30, 400, Qt::white));
    form->Button7->click();
    QApplication::processEvents();

    QPlainTextEdit* view = form->Memo1;
    EXPECT_EQ(view->document()->blockCount(), 401);
    EXPECT_TRUE(view->viewport()->updatesEnabled());
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0) << "the view was never told the text's size";
    EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect().center())) << "the caret is out of sight";
}

}  // namespace
}  // namespace brisolt::testing
