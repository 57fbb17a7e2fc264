/*
 * Checks the order of a colour render's steps and the state it leaves when it ends, is stopped or
 * fails. The fixture gives renderColour fakes, and the view, button and status write to one log,
 * so steps can be compared across them. The scripted pump numbers its calls, and a test hangs an
 * action on a number to change something mid-render. In the 2x2 picture, calls 1 and 4 belong to
 * the rows and 2, 3, 5 and 6 to the pixels. Typed characters are posted, so the text is compared
 * after pump.finish().
 */
#include "engine/colour_render.h"
#include "base/errors.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

namespace brisolt {
namespace {

using namespace brisolt::testing;

constexpr RgbColour red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;

class ColourRender : public ::testing::Test {
protected:
    // Declared first, so it outlives the three fakes that hold its address.
    EventLog log;
    FakePicture picture{2, 2, {red, green, blue, white}};
    RecordingColourView view{&log};
    FakeSwitch button{&log};
    StoredField edit1{"@"};
    StoredField fontSize{"1"};
    StoredCheck doubleWidth;
    RecordingStatus status{&log};
    ScriptedPump pump{{&view}};
    ManualClock clock;
    // Changed by the tests from inside a pump, and set back to 0 by the render that obeys it.
    std::uint8_t cancelRequest = 0;

    void render()
    {
        renderColour({.picture = picture,
                      .view = view,
                      .renderButton = button,
                      .artCharacter = edit1,
                      .fontSize = fontSize,
                      .doubleWidth = doubleWidth,
                      .status = status,
                      .pump = pump,
                      .clock = clock},
                     cancelRequest);
    }
    // A render that throws never reaches finish() here, so the failure tests call render() and
    // pump.finish() themselves.
    void renderToEnd()
    {
        render();
        pump.finish();
    }
    // Each pump lets a second pass.
    void tickEverySecond()
    {
        // Call numbers run on from one render to the next, so 99 covers several renders of six
        // pumps each.
        for (int n = 1; n < 100; ++n)
            pump.at(n, [this] { clock.now += 1000; });
    }
};

TEST_F(ColourRender, StepsInOrderForASmallPicture)
{
    tickEverySecond();
    renderToEnd();
    // "3 s" is missing because the third second passes in the last pump of row 0, and the start of
    // a row shows progress but no time; the next pixel already finds 4 s.
    EXPECT_EQ(log, (EventLog{
        "hide", "disable", "panel 2: 4 characters", "font size 1",
        "panel 3: cancellable", "panel 4: cancel hint",
        "panel 1: 0%",                                    // row 0, then its pump (1 s)
        "panel 3: time spent 1 s",                        // pixel (0, 0), then its pump
        "panel 3: time spent 2 s",                        // pixel (1, 0)
        "panel 1: 100%",                                  // row 1
        "panel 3: time spent 4 s",
        "panel 3: time spent 5 s",
        "panel 3: time spent 6 s",                        // the end
        "enable", "show", "panel 4: "}));
}

// The colour set beforehand must reach no character. The line break waits for its row's first
// pixel, hence red twice and blue twice.
TEST_F(ColourRender, EachCharacterInItsPixelsColourAndEachLineBreakInItsRowsFirst)
{
    view.setInsertionColour(0x123456);
    renderToEnd();
    EXPECT_EQ(view.text(), "\n@@\n@@");
    EXPECT_EQ(view.colours(), (std::vector<RgbColour>{red, red, green, blue, blue, white}));
}

TEST_F(ColourRender, AppendsAfterExistingTextAndTakesOnlyTheFirstCharacter)
{
    edit1.setText("#xyz");
    renderToEnd();
    edit1.setText("");  // an empty field types blanks
    renderToEnd();
    EXPECT_EQ(view.text(), "\n##\n##\n  \n  ");
}

// Pixel 0 types one character and pixels 1 and 2 two each: five after the line break.
TEST_F(ColourRender, DoubleWidthIsReadAtEveryPixel)
{
    picture = FakePicture(3, 1, {red, green, blue});
    pump.at(3, [&] { doubleWidth.checked = true; });  // before pixel 1
    renderToEnd();
    EXPECT_EQ(view.text(), "\n@@@@@");
    EXPECT_EQ(status.panel(2), "3 characters");  // the count ignores the doubling
}

struct ProgressCase {
    int height;
    std::vector<std::string> shown;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

// The expected values are 100 * row / (height - 1). With nine rows a step is 12.5, so row 1 gives
// 12 and row 3, at 37.5, gives 38: a half goes to the even neighbour. A single row would divide by
// zero and has to give 100.
TEST_P(Progress, ShowsEachRowRoundedHalfToEven)
{
    const ProgressCase& c = GetParam();
    std::vector<std::string> shown;
    for (int row = 0; row < c.height; ++row)
        shown.push_back(std::to_string(rowProgress(row, c.height)));
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Heights, Progress, ::testing::Values(
    ProgressCase{1, {"100"}},
    ProgressCase{2, {"0", "100"}},
    ProgressCase{4, {"0", "33", "67", "100"}},
    ProgressCase{9, {"0", "12", "25", "38", "50", "62", "75", "88", "100"}}),
    [](const auto& info) { return "Rows" + std::to_string(info.param.height); });

TEST(ProgressOutsideThePicture, GoesOnPastOneHundred)
{
    // A shorter picture opened mid-render: the rows go on, the divisor shrinks.
    EXPECT_EQ(rowProgress(30, 2), 3000);
    // 100 * 1 / (0 - 1): a height of 0 makes the divisor negative, and the result is not clamped.
    EXPECT_EQ(rowProgress(1, 0), -100);
}

TEST_F(ColourRender, OneRowPictureRendersAndShowsOneHundred)
{
    picture = FakePicture(2, 1, {red, green});
    renderToEnd();
    EXPECT_EQ(view.text(), "\n@@");
    EXPECT_EQ(status.panel(1), "100%");
}

// With three pixels a row, call 5 is row 1's and call 6 its first pixel's. A pixel tests the
// request before its pump, so this one is still typed and the next one stops.
TEST_F(ColourRender, EscBetweenTwoPixelsStopsBeforeTheNext)
{
    picture = FakePicture(3, 2, {red, green, blue, white, red, green});
    pump.at(6, [&] { cancelRequest = 1; });  // the pump of pixel (0, 1)
    render();
    pump.finish();
    EXPECT_EQ(view.text(), "\n@@@\n@");
    EXPECT_EQ(cancelRequest, 0);
    EXPECT_TRUE(button.enabled());
    EXPECT_FALSE(view.hidden());
    EXPECT_EQ(status.panel(1), "100%");
    EXPECT_EQ(status.panel(3), "time spent 0 s");
    EXPECT_EQ(status.panel(4), "");
    // A stopped render closes with the same three steps as a finished one.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (EventLog{"enable", "show", "panel 4: "}));
}

// The test comes after the row's pump but before the pixel's time, pump and typing: one pump, no
// time shown, and no line break either.
TEST_F(ColourRender, RequestMadeWhileIdleStopsTheNextRenderAtItsFirstPixel)
{
    cancelRequest = 1;
    renderToEnd();
    EXPECT_EQ(view.text(), "");
    EXPECT_EQ(cancelRequest, 0);
    EXPECT_EQ(pump.count(), 1);
    EXPECT_EQ(status.panel(1), "0%");
    EXPECT_EQ(status.panel(3), "cancellable");
    EXPECT_EQ(status.panel(4), "");
    EXPECT_TRUE(button.enabled());
    EXPECT_FALSE(view.hidden());
}

// Only a pixel tests the request, so without pixels it is neither obeyed nor cleared.
TEST_F(ColourRender, PictureWithoutPixelsLeavesAPendingRequestAlone)
{
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{3, 0}}) {
        picture = FakePicture(w, h);
        cancelRequest = 1;
        log.clear();
        renderToEnd();
        EXPECT_EQ(view.text(), "");
        EXPECT_EQ(cancelRequest, 1);
        EXPECT_EQ(status.panel(2), "0 characters");
        EXPECT_EQ(status.panel(3), "time spent 0 s");
        EXPECT_EQ(log.back(), "panel 4: ");
    }
    // The 3 x 0 picture came last but has no rows, so it left the panel as it was.
    EXPECT_EQ(status.panel(1), "100%");  // the three rows of 0 x 3 each showed progress
}

TEST_F(ColourRender, InvalidFontSizeFailsAfterTheCountAndRestoresTheWindow)
{
    fontSize.setText("abc");
    EXPECT_EQ(errorOf([this] { render(); }), "'abc' is not a valid integer value");
    // No "panel 4: " at the end, as the cancel hint had not been shown yet.
    EXPECT_EQ(log, (EventLog{"hide", "disable", "panel 2: 4 characters", "enable", "show"}));
    EXPECT_EQ(status.panel(3), "");
    EXPECT_EQ(view.fontSize(), std::nullopt);
}

// A line break a row and a character a pixel, two with "2xX": a render the view has no room
// for fails where an invalid font size would, and one that just fits runs.
TEST_F(ColourRender, ARenderTheViewHasNoRoomForFailsAfterTheCount)
{
    // Room needed is height * (1 + width * characters per pixel): 2 * (1 + 2) = 6, and 2 * (1 + 4)
    // = 10 when doubled. Each limit is tried one short and then exact.
    const auto refusal = [this] { return errorOf([this] { render(); }); };
    view.room = 5;
    EXPECT_EQ(refusal(), "Not enough memory to render a 2x2 picture: it needs 6 characters and only 5 fit");
    EXPECT_EQ(log, (EventLog{"hide", "disable", "panel 2: 4 characters", "enable", "show"}));
    doubleWidth.checked = true;
    view.room = 9;
    EXPECT_EQ(refusal(), "Not enough memory to render a 2x2 picture: it needs 10 characters and only 9 fit");
    pump.finish();
    EXPECT_EQ(view.text(), "");
    EXPECT_EQ(view.fontSize(), std::nullopt);

    view.room = 10;
    renderToEnd();
    EXPECT_EQ(view.text(), "\n@@@@\n@@@@");
    view.clear();
    doubleWidth.checked = false;
    view.room = 6;
    renderToEnd();
    EXPECT_EQ(view.text(), "\n@@\n@@");
}

// The room is looked at again after a row's pump, for the rows still to come: one row of the new
// picture needs 1 + 3 = 4. The message names the whole new picture but counts only those rows.
TEST_F(ColourRender, AWiderPictureOpenedMidRenderMustLeaveRoomForTheRowsLeft)
{
    view.room = 6;  // the two rows of two pixels
    pump.at(4, [&] {  // row 1's
        picture.replace(FakePicture(3, 2, {red, red, red, red, red, red}));
        view.room = 3;
    });
    EXPECT_EQ(errorOf([this] { render(); }),
              "Not enough memory to render a 3x2 picture: it needs 4 characters and only 3 fit");
    EXPECT_TRUE(button.enabled());
    EXPECT_FALSE(view.hidden());
    pump.finish();
    EXPECT_EQ(view.text(), "\n@@");  // the first row, typed before the wider picture came
}

// The request arrives in the first pixel's pump, after that pixel's test, and the read fails
// before another test. So it stays at 1 for the next render.
TEST_F(ColourRender, PixelReadFailureRestoresTheWindowAndKeepsTheRequest)
{
    picture.failReadsWith("Can only modify an image if it contains a bitmap");
    pump.at(2, [&] { cancelRequest = 1; });  // after the first pixel's cancel test
    EXPECT_THROW(render(), Error);
    EXPECT_EQ(cancelRequest, 1);
    pump.finish();
    EXPECT_EQ(view.text(), "");
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              (EventLog{"panel 3: time spent 0 s",            "enable", "show", "panel 4: "}));
    EXPECT_EQ(status.panel(1), "0%");
    EXPECT_EQ(status.panel(3), "time spent 0 s");
    EXPECT_TRUE(button.enabled());
}

// Row 0 has been delivered by the time the action of call 4 runs, so clear() removes all of it.
TEST_F(ColourRender, ViewClearedMidRenderHoldsOnlyWhatFollows)
{
    pump.at(4, [&] { view.clear(); });  // the start of row 1
    renderToEnd();
    EXPECT_EQ(view.text(), "\n@@");
}

TEST_F(ColourRender, TellsTheTimeSpentOnlyWhenItsSecondChanges)
{
    // Four pixels and the end within the first second, then a pixel a second.
    renderToEnd();
    // The clock stands still, so the first pixel shows 0 s and nothing later differs from it.
    EXPECT_EQ(status.timeShownCount(), 1);
    tickEverySecond();
    renderToEnd();
    // Six pumps pass six seconds, but 3 s is never shown, which leaves 1, 2, 4, 5 and 6.
    EXPECT_EQ(status.timeShownCount(), 1 + 5);
}

}  // namespace
}  // namespace brisolt
