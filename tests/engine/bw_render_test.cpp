#include "engine/bw_render.h"
#include "base/errors.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

namespace brisolt {
namespace {

using namespace brisolt::testing;

constexpr RgbColour grey(unsigned v) { return v | (v << 8) | (v << 16); }

class BlackAndWhiteRender : public ::testing::Test {
protected:
    FakePicture picture{2, 2, {grey(0), grey(255), grey(100), grey(120)}};
    RecordingView view;
    StoredField edit2{"@"}, edit3{"O"}, edit4{"o"}, edit5{"."}, edit6{" "};
    StoredField fontSize{"6"};
    ScriptedPump pump{{&view}};

    BlackAndWhiteControls controls()
    {
        return {.picture = picture,
                .view = view,
                .rampFields = {&edit2, &edit3, &edit4, &edit5, &edit6},
                .fontSize = fontSize,
                .pump = pump};
    }
    void render() { renderBlackAndWhite(controls(), defaultThresholds); }
    // The render, then the event loop delivering what it posted last.
    void renderToEnd()
    {
        render();
        pump.finish();
    }
};

TEST_F(BlackAndWhiteRender, TypesEachPixelTwiceAndALineBreakPerRow)
{
    renderToEnd();
    EXPECT_EQ(view.text(), "@@  \r\nOOoo\r\n");
    EXPECT_EQ(view.fontSize(), 6);
    EXPECT_EQ(pump.count(), 2 * (1 + 2));  // before every row and every pixel
}

TEST_F(BlackAndWhiteRender, ViewLagsOnePixelBehindUntilTheLoopRuns)
{
    pump.at(3, [&] { EXPECT_EQ(view.text(), "@@"); });          // before pixel (1, 0)
    pump.at(4, [&] { EXPECT_EQ(view.text(), "@@  \r\n"); });    // start of row 1
    render();
    EXPECT_EQ(view.text(), "@@  \r\nOO");
    EXPECT_EQ(view.posted(), 3u);  // the last pair and its line break
    pump.finish();
    EXPECT_EQ(view.text(), "@@  \r\nOOoo\r\n");
}

TEST_F(BlackAndWhiteRender, AppendsToExistingTextWithoutALineBreakFirst)
{
    view.insertAt(0, U"abc");
    renderToEnd();
    renderToEnd();
    EXPECT_EQ(view.text(), "abc@@  \r\nOOoo\r\n@@  \r\nOOoo\r\n");
}

TEST_F(BlackAndWhiteRender, RampFieldEditAppliesFromTheNextPixel)
{
    picture = FakePicture(3, 1, {grey(0), grey(0), grey(0)});
    pump.at(3, [&] { edit2.setText("#"); });  // between pixels 0 and 1
    renderToEnd();
    EXPECT_EQ(view.text(), "@@####\r\n");
}

TEST_F(BlackAndWhiteRender, FontSizeEditAppliesOnlyAtTheNextRender)
{
    pump.at(2, [&] { fontSize.setText("12"); });
    renderToEnd();
    EXPECT_EQ(view.fontSize(), 6);
    renderToEnd();
    EXPECT_EQ(view.fontSize(), 12);
}

TEST_F(BlackAndWhiteRender, UserTypingMidRenderStaysWhereItWasTyped)
{
    pump.at(3, [&] { view.insertAt(0, U"X"); });
    renderToEnd();
    EXPECT_EQ(view.text(), "X@@  \r\nOOoo\r\n");
}

TEST_F(BlackAndWhiteRender, NestedRenderRunsWhollyInsideTheOuterOne)
{
    bool nested = false;
    pump.at(4, [&] {  // start of the outer render's second row
        if (!nested) {
            nested = true;
            render();
        }
    });
    renderToEnd();
    EXPECT_EQ(view.text(), "@@  \r\n@@  \r\nOOoo\r\nOOoo\r\n");
}

TEST_F(BlackAndWhiteRender, PictureReplacedMidRenderKeepsRowCountAndReadsTheNewPicture)
{
    picture = FakePicture(1, 3, {grey(0), grey(0), grey(0)});
    pump.at(3, [&] { picture.replace(FakePicture(2, 1, {grey(100), grey(100)})); });
    renderToEnd();
    // Row 1 is outside the new picture: all bits set, the lightest band.
    EXPECT_EQ(view.text(), "@@\r\n    \r\n    \r\n");
}

// The rows left of a wider picture opened mid-render must fit: a narrower one needs no look.
TEST_F(BlackAndWhiteRender, AWiderPictureOpenedMidRenderMustLeaveRoomForTheRowsLeft)
{
    picture = FakePicture(1, 3, {grey(0), grey(0), grey(0)});
    view.room = 9;  // the three rows of one pixel, and no more
    pump.at(3, [&] {
        picture.replace(FakePicture(2, 3));
        view.room = 9;
    });
    EXPECT_EQ(errorOf([this] { render(); }),
              "Not enough memory to render a 2x3 picture: it needs 10 characters and only 9 fit");
    pump.finish();
    EXPECT_EQ(view.text(), "@@\r\n");  // the first row, typed before the wider picture came

    picture = FakePicture(3, 3);
    view.room = 21;
    pump.at(pump.count() + 2, [&] { picture.replace(FakePicture(1, 3)); });
    renderToEnd();
    EXPECT_EQ(view.text().size(), 4u + 8 + 4 + 4);  // row 0 three pixels wide, then one
}

TEST_F(BlackAndWhiteRender, EmptyPictureTypesNothingButSetsTheFontSize)
{
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{3, 0}}) {
        picture = FakePicture(w, h);
        fontSize.setText(std::to_string(w + h + 1));
        renderToEnd();
        EXPECT_EQ(view.text(), "") << w << "x" << h;
        EXPECT_EQ(view.fontSize(), w + h + 1);
    }
}

// Two characters a pixel and a line break a row: a render the view has no room for stops
// before anything, and one that just fits runs.
TEST_F(BlackAndWhiteRender, ARenderTheViewHasNoRoomForStopsBeforeAnything)
{
    view.room = 2 * (2 * 2 + 1) - 1;
    EXPECT_EQ(errorOf([this] { render(); }),
              "Not enough memory to render a 2x2 picture: it needs 10 characters and only 9 fit");
    pump.finish();
    EXPECT_EQ(view.text(), "");
    EXPECT_FALSE(view.fontSize().has_value());
    EXPECT_EQ(pump.count(), 0);
    EXPECT_EQ(picture.reads(), 0);

    view.room = 10;
    renderToEnd();
    EXPECT_EQ(view.text().size(), 12u);  // each line break as CR LF
}

TEST_F(BlackAndWhiteRender, InvalidFontSizeStopsBeforeAnything)
{
    fontSize.setText("abc");
    EXPECT_EQ(errorOf([this] { render(); }), "'abc' is not a valid integer value");
    pump.finish();
    EXPECT_EQ(view.text(), "");
    EXPECT_FALSE(view.fontSize().has_value());
    EXPECT_EQ(pump.count(), 0);
    EXPECT_EQ(picture.reads(), 0);
}

TEST_F(BlackAndWhiteRender, FailingPixelReadEndsTheRenderAfterFontAndPump)
{
    picture.failReadsWith("Can only modify an image if it contains a bitmap");
    EXPECT_THROW(render(), Error);
    pump.finish();
    EXPECT_EQ(view.text(), "");
    EXPECT_EQ(view.fontSize(), 6);
    EXPECT_EQ(pump.count(), 2);
}

TEST_F(BlackAndWhiteRender, FailureMidPictureKeepsWhatWasPosted)
{
    pump.at(3, [&] { picture.failReadsWith("broken"); });
    EXPECT_THROW(render(), Error);
    pump.finish();
    EXPECT_EQ(view.text(), "@@");
}

}  // namespace
}  // namespace brisolt
