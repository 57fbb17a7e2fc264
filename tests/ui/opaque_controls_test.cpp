// A picture larger than its page lies under the groups and the status bar: none of it may show
// through them, on either tab, and the groups keep their own colours.
#include "tests/ui/window_fixture.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace brisolt {
namespace {

using testing::WindowTest;

// A colour no control ever paints.
const QColor loud(255, 0, 255);

struct PageCase {
    const char* page;
    std::vector<const char*> covering;
};

class PictureUnderControls : public WindowTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PictureUnderControls, NeverShowsThroughThem)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("loud.bmp"));
    ASSERT_TRUE(testing::filled(1000, 700, loud).save(file, "BMP"));
    auto* page = form->findChild<QWidget*>(GetParam().page);
    ASSERT_NE(page, nullptr);
    form->pages->setCurrentWidget(page);
    form->openPictureFile(page, file);
    QApplication::processEvents();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();

    const QImage window = form->grab().toImage();
    // The picture is really there, between the controls.
    ASSERT_EQ(window.pixelColor(page->mapTo(form.get(), QPoint(100, 100))), loud);
    for (const char* name : GetParam().covering) {
        auto* control = page->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        int shown = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                shown += window.pixelColor(x, y) == loud;
        EXPECT_EQ(shown, 0) << name << " lets " << shown << " pixels of the picture through";
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PictureUnderControls, ::testing::Values(
    PageCase{"TabSheet1", {"GroupBox1", "sb1"}},
    PageCase{"TabSheet2", {"GroupBox2"}}),
    [](const auto& info) { return std::string(info.param.page); });

// Opaque, each group still shows its own colour: the page's beside the plain view, sky blue
// beside the colour view.
TEST_F(WindowTest, GroupsPaintTheirOwnColours)
{
    const auto backgroundOf = [this](QWidget* page, QWidget* group) {
        form->pages->setCurrentWidget(page);
        QApplication::processEvents();
        const QImage grabbed = page->grab().toImage();
        // The group's own background shows above the frame, whose inside the style tints; and
        // the page just above the group.
        return std::pair(grabbed.pixelColor(group->mapTo(page, QPoint(3, 1))),
                         grabbed.pixelColor(group->mapTo(page, QPoint(3, -3))));
    };
    const auto [group2, page2] = backgroundOf(form->bwTab.page, form->bwTab.options);
    EXPECT_EQ(group2, page2);
    EXPECT_EQ(backgroundOf(form->colourTab.page, form->colourTab.options).first, QColor(166, 202, 240));
}

}  // namespace
}  // namespace brisolt
