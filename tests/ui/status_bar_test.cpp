// The colour tab's status bar: its panels at their places, their frames drawn, and every text
// the program writes into a panel inside that panel.
#include "engine/colour_render.h"
#include "tests/support/fakes.h"
#include "tests/ui/window_fixture.h"
#include "tests/support/window_language_switch.h"
#include "ui/status_wording.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

#include <utility>
#include <vector>

namespace brisolt {
namespace {

using testing::WindowTest;

// The parameter is the size of the whole window, its frame included.
class StatusPanelPlaces : public WindowTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(StatusPanelPlaces, StartAtTheirOffsetsAndTheLastRunsToTheBarsEnd)
{
    // resize takes the size without the window frame, so the frame's share is taken off first. If
    // the frame adds 8 by 27, a window of 820 by 601 is resized to 812 by 574.
    form->resize(GetParam() - (form->frameGeometry().size() - form->size()));
    QApplication::processEvents();
    const QRect bar = form->colourTab.statusBar->geometry();
    // The bar fills the page's width and its lowest 19 pixels. The test stops here if it doesn't,
    // as the last panel's expected width is worked out from the bar.
    ASSERT_EQ(bar, QRect(0, form->colourTab.page->height() - 19, form->colourTab.page->width(), 19));
    EXPECT_FALSE(form->colourTab.statusBar->isSizeGripEnabled());

    // Each panel starts where the one before it ends: 50 + 50 + 120 + 150 = 370. The last takes
    // what is left, for instance 430 in a bar 800 wide.
    const QRect expected[] = {{0, 0, 50, 19}, {50, 0, 50, 19}, {100, 0, 120, 19}, {220, 0, 150, 19},
                              {370, 0, bar.width() - 370, 19}};
    for (std::size_t i = 0; i < form->colourTab.statusPanels.size(); ++i) {
        QLabel* panel = form->colourTab.statusPanels[i];
        SCOPED_TRACE("panel " + std::to_string(i));
        EXPECT_EQ(panel->parentWidget(), form->colourTab.statusBar);
        EXPECT_EQ(panel->geometry(), expected[i]);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->frameShape(), QFrame::Panel);
        EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(panel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, StatusPanelPlaces, ::testing::Values(QSize(820, 601), QSize(1100, 750)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_F(WindowTest, StatusPanelFramesStandOutFromTheirBackground)
{
    // The panels' geometry is relative to the bar, so it can be used directly as pixel positions
    // in this picture of the bar.
    const QImage bar = form->colourTab.statusBar->grab().toImage();
    for (std::size_t i = 0; i < form->colourTab.statusPanels.size(); ++i) {
        const QRect panel = form->colourTab.statusPanels[i]->geometry();
        SCOPED_TRACE("panel " + std::to_string(i));
        // The panels are empty: their inside shows the background.
        const QColor inside = bar.pixelColor(panel.center());
        // Each edge is probed at its middle, away from the corners where two edges meet.
        const int middleX = panel.center().x();
        const int middleY = panel.center().y();
        EXPECT_NE(bar.pixelColor(middleX, panel.top()), inside) << "top";
        EXPECT_NE(bar.pixelColor(panel.left(), middleY), inside) << "left";
        // QRect's bottom and right are the last row and column inside the rectangle, so these
        // probes still hit the panel's own frame.
        EXPECT_NE(bar.pixelColor(middleX, panel.bottom()), inside) << "bottom";
        EXPECT_NE(bar.pixelColor(panel.right(), middleY), inside) << "right";
    }
}

TEST_F(WindowTest, StatusPanelDigitsAreAllAsWide)
{
    // So the largest numbers, all nines, are the widest texts of their kind.
    const QFontMetrics metrics(form->colourTab.statusPanels[0]->font());
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        EXPECT_EQ(metrics.horizontalAdvance(QChar(digit)), metrics.horizontalAdvance(u'9')) << char(digit);
}

// A picture of any size whose pixels are all black, without holding them.
class BlankPicture : public PixelSource {
public:
    BlankPicture(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    RgbColour pixel(int, int) const override { return 0; }

private:
    int width_;
    int height_;
};

// Every text written, in order, with its panel, worded as the window words it.
class WrittenTexts : public StatusSink {
public:
    explicit WrittenTexts(const QLocale& formats) : wording_(formats) {}
    // The first number of each pair is the index of the panel the text belongs to. The start text
    // and the time spent share panel 3.
    void showProgress(std::int64_t percent) override { texts.emplace_back(1, wording_.progress(percent)); }
    void showCharacterCount(std::int64_t characters) override
    {
        texts.emplace_back(2, StatusWording::characterCount(characters));
    }
    void showCancellableStart() override { texts.emplace_back(3, StatusWording::cancellableStart()); }
    void showTimeSpent(std::int64_t seconds) override { texts.emplace_back(3, wording_.timeSpent(seconds)); }
    // Hiding the hint is recorded as an empty text, which fits any panel.
    void showCancelHint(bool shown) override { texts.emplace_back(4, shown ? StatusWording::cancelHint() : QString()); }

    std::vector<std::pair<int, QString>> texts;

private:
    StatusWording wording_;
};

// The language picks the words and the locale the formats of numbers and times. They are separate
// because a Russian window may run with American formats, where a time also carries AM or PM.
struct StatusCase {
    const char* name;
    const char* language;
    QSize picture;
    QLocale locale;
};

class StatusTexts : public WindowTest, public ::testing::WithParamInterface<StatusCase> {};

// The texts come from the colour render itself, stopped by Esc on the first pixel after the
// clock has run to the last second of a day, and from the picture's size shown in panel 0.
TEST_P(StatusTexts, FitTheirPanelsInsideTheFrames)
{
    // The switch needs a name: an unnamed temporary would be destroyed at the end of this line,
    // before any text is worded.
    const testing::WindowLanguageSwitch language(QString::fromLatin1(GetParam().language));
    const QSize size = GetParam().picture;
    const BlankPicture picture(size.width(), size.height());
    testing::RecordingColourView view;
    testing::FakeSwitch button;
    const StoredField art{"@"};
    const StoredField fontSize{"1"};
    const StoredCheck doubleWidth;
    WrittenTexts status(GetParam().locale);
    testing::ScriptedPump pump{{&view}};
    testing::ManualClock clock;
    std::uint8_t cancelRequest = 0;
    // One millisecond short of a day is 86,399,999 ms, or 86,399 whole seconds: 23:59:59, with two
    // digits in each place.
    pump.at(1, [&] { clock.now += 24 * 60 * 60 * 1000 - 1; });
    // Without this stop the render would go through all 9999 x 9999 pixels, nearly a hundred
    // million. The request is read through the variable passed as the last argument.
    pump.at(2, [&] { cancelRequest = 1; });
    renderColour({.picture = picture,
                  .view = view,
                  .renderButton = button,
                  .artCharacter = art,
                  .fontSize = fontSize,
                  .doubleWidth = doubleWidth,
                  .status = status,
                  .pump = pump,
                  .clock = clock},
                 cancelRequest);
    // The picture's size is not among the texts the sink receives from the render, so it is added
    // here for panel 0.
    status.texts.emplace_back(0, StatusWording::pictureSize(size.width(), size.height()));

    for (const auto& [index, shown] : status.texts) {
        const QLabel* panel = form->colourTab.statusPanels.at(static_cast<std::size_t>(index));
        // With a negative indent QLabel works out its own from the font. Subtracting that negative
        // number below would add room that isn't there.
        ASSERT_GE(panel->indent(), 0);
        // contentsRect already leaves out the frame. The margin applies on both sides, the indent
        // just on the side the text is aligned to.
        const int room = panel->contentsRect().width() - 2 * panel->margin() - panel->indent();
        // The text may fill the room exactly; one pixel more fails.
        EXPECT_LE(QFontMetrics(panel->font()).horizontalAdvance(shown), room)
            << "panel " << index << ": \"" << shown.toStdString() << '"';
    }
}

// The cases mix window languages with format locales, since either can make a text longer. Those
// with the system's locale depend on the machine that runs them.
INSTANTIATE_TEST_SUITE_P(WorstCases, StatusTexts, ::testing::Values(
    StatusCase{"LargestPictureInRussian", "ru", {9999, 9999}, QLocale(QLocale::Russian, QLocale::Russia)},
    StatusCase{"LargestPictureInRussianWithAmericanFormats", "ru", {9999, 9999},
               QLocale(QLocale::English, QLocale::UnitedStates)},
    StatusCase{"LargestPictureInTheSystemsLocale", "ru", {9999, 9999}, QLocale::system()},
    StatusCase{"OneRowPictureAtFullProgress", "ru", {9999, 1}, QLocale::system()},
    StatusCase{"LargestPictureInAmericanEnglish", "en", {9999, 9999}, QLocale(QLocale::English, QLocale::UnitedStates)},
    StatusCase{"LargestPictureInBritishEnglish", "en", {9999, 9999}, QLocale(QLocale::English, QLocale::UnitedKingdom)},
    StatusCase{"LargestPictureInEnglishWithGermanFormats", "en", {9999, 9999}, QLocale(QLocale::German, QLocale::Germany)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
