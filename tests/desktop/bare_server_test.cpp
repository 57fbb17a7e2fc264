// The window on an X server where no window manager runs: no frame, and no window is made active.
#include "tests/desktop/desktop_fixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

namespace brisolt {
namespace {

using testing::DesktopWindow;

TEST_F(DesktopWindow, WithoutAFrameTheWindowIsItsClientAreaCentred)
{
    EXPECT_TRUE(form->windowHandle()->frameMargins().isNull());
    EXPECT_EQ(form->geometry(), testing::centredOn(*form, {820, 601}));
    EXPECT_EQ(form->colourTab.options->y(), 359);
}

TEST_F(DesktopWindow, EscCancelsAColourRenderStartedByAClickWithNoActiveWindow)
{
    // Keys go to the window under the pointer.
    testing::X11Keyboard keyboard;
    const QPoint middle = form->geometry().center();
    keyboard.movePointer(middle.x(), middle.y());
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    // Large enough to be still running when the key arrives.
    form->colourTab.picture->setBitmap(testing::manyColours(2000, 2000));
    testing::afterFirstInsertion(form.get(), form->colourTab.view->document(), [&] {
        keyboard.press(testing::escapeKeysym);
        keyboard.release(testing::escapeKeysym);
    });
    QTest::mouseClick(form->colourTab.render, Qt::LeftButton);
    EXPECT_LT(form->colourTab.view->document()->characterCount(), 2000 * 2001);
    EXPECT_EQ(form->cancelRequest, 0);
}

TEST(BareServer, ExitWithoutAClipboardManagerEndsAtOnce)
{
    EXPECT_EQ(testing::runCopyThenExit(), 0);
}

}  // namespace
}  // namespace brisolt
