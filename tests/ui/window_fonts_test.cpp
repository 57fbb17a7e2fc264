// The stand-in for the window's "MS Sans Serif": the face in use, and captions that fit.
#include "tests/ui/window_fixture.h"
#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

namespace brisolt {
namespace {

using testing::WindowTest;

TEST_F(WindowTest, MsSansSerifIsDrawnInTheStandInWithCyrillic)
{
    const QFont font = form->colourTab.statusPanels[0]->font();
    EXPECT_EQ(font.family(), "MS Sans Serif");
    EXPECT_EQ(font.pointSize(), 8);
    const QString drawnIn = QFontInfo(font).family();
    EXPECT_TRUE(drawnIn.startsWith(QLatin1String(msSansSerifStandIn))) << drawnIn.toStdString();
    EXPECT_TRUE(QFontDatabase::writingSystems(QString::fromLatin1(msSansSerifStandIn)).contains(QFontDatabase::Cyrillic));
    EXPECT_TRUE(QFontInfo(form->bwTab.render->font()).family().startsWith(QLatin1String(msSansSerifStandIn)));
    EXPECT_TRUE(QFontInfo(form->bwTab.render->font()).bold());

    // "MS Sans Serif" 8 at 96 dpi: about 5 pixels a character, 6 a digit.
    const QFontMetrics metrics(font);
    // A margin of one pixel around the expected 5, since metrics are whole numbers and depend on
    // the font engine's rounding.
    EXPECT_GE(metrics.averageCharWidth(), 4);
    EXPECT_LE(metrics.averageCharWidth(), 6);
    EXPECT_GE(metrics.horizontalAdvance(u'0'), 5);
    EXPECT_LE(metrics.horizontalAdvance(u'0'), 6);
}

// Takes the object name of a control and runs on the window fixture, so the sizes are those of a
// window already shown.
class Caption : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Caption, FitsItsControl)
{
    auto* control = form->findChild<QWidget*>(GetParam());
    // Stops here if a control was renamed, before the pointer is used.
    ASSERT_NE(control, nullptr);
    // Just the width is compared.
    EXPECT_LE(control->sizeHint().width(), control->width());
}

INSTANTIATE_TEST_SUITE_P(Controls, Caption, ::testing::Values(
    "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "Button9",
    "Button10", "CheckBox1", "CheckBox2"),
    [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace brisolt
