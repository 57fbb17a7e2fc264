// Text for a screen from styled runs: where rows start and end, and how colours come and go
// within a row, in a page and in a terminal.
#include "documents/screen_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace brisolt {
namespace {

constexpr QRgb red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;

RunFormat inColours(std::optional<QRgb> colour, std::optional<QRgb> background = std::nullopt)
{
    RunFormat format;
    format.colour = colour;
    format.background = background;
    return format;
}

// Runs handed on as a list of steps says.
class ScriptedRuns : public StyledRuns {
public:
    using Step = std::function<void(StyledRunSink&)>;
    explicit ScriptedRuns(std::vector<Step> steps) : steps_(std::move(steps)) {}
    Face defaultFace() const override { return {}; }
    void walk(StyledRunSink& sink) const override
    {
        for (const Step& step : steps_)
            step(sink);
    }

private:
    std::vector<Step> steps_;
};

ScriptedRuns::Step text(const char16_t* characters, RunFormat format)
{
    return [=](StyledRunSink& sink) { sink.text(QStringView(characters), format); };
}

ScriptedRuns::Step paragraphBreak()
{
    return [](StyledRunSink& sink) { sink.paragraphBreak({}); };
}

std::string screenRows(const StyledRuns& runs, ScreenStyle style)
{
    ChunkedOutput output({});
    writeScreenRows(runs, style, output);
    return output.take().toStdString();
}

// A break before any text starts no row, a row without its break is ended; text in no colour is
// written as it is, after the colours before it are closed; a background alone shows on black.
const ScriptedRuns mixedRows({paragraphBreak(), text(u"a<", inColours(red)), text(u"b", {}), paragraphBreak(),
                              text(u"&", {}), text(u"c", inColours(red, blue)), text(u"d", inColours({}, green))});

TEST(ScreenRows, InAPage)
{
    EXPECT_EQ(screenRows(mixedRows, ScreenStyle::html),
              "<span style=\"color:#ff0000\">a&lt;</span>b\n"
              "&amp;<span style=\"color:#ff0000;background-color:#0000ff\">c</span>"
              "<span style=\"color:#000000;background-color:#00ff00\">d</span>\n");
}

TEST(ScreenRows, InATerminal)
{
    EXPECT_EQ(screenRows(mixedRows, ScreenStyle::ansi),
              "\x1b[38;2;255;0;0ma<\x1b[0mb\n"
              "&\x1b[38;2;255;0;0m\x1b[48;2;0;0;255mc\x1b[38;2;0;0;0m\x1b[48;2;0;255;0md\x1b[0m\n");
}

// The black-and-white render's rows: pieces in no colour, each row ended by its break, and
// nothing after the last.
TEST(ScreenRows, OfPiecesAreTheirBytesEscapedOnce)
{
    static const QString pieces[] = {QStringLiteral("<"), QStringLiteral("é😀")};
    static const std::uint8_t order[] = {0, 1, 0};
    const ScriptedRuns runs({[](StyledRunSink& sink) { sink.piecesInOrder(pieces, order, {}); }, paragraphBreak(),
                             [](StyledRunSink& sink) { sink.piecesInOrder(pieces, order, inColours(red)); },
                             paragraphBreak()});
    EXPECT_EQ(screenRows(runs, ScreenStyle::html),
              "&lt;é😀&lt;\n<span style=\"color:#ff0000\">&lt;é😀&lt;</span>\n");
    EXPECT_EQ(screenRows(runs, ScreenStyle::ansi), "<é😀<\n\x1b[38;2;255;0;0m<é😀<\x1b[0m\n");
}

}  // namespace
}  // namespace brisolt
