// The converter's output on small pictures: pages and terminal text of both renders, the plain
// text file, and half blocks in every colour format.
#include "convert/conversion.h"

#include <gtest/gtest.h>

namespace brisolt {
namespace {

// Red and red over blue and white: lightness 76, 76, 29 and 255, so the ramp's second, first
// and fifth bands.
QImage twoByTwo()
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 0, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgb(255, 255, 255));
    return picture;
}

// format: --format's name.
ConvertOptions optionsFor(ConvertOptions::Mode mode, const char* format)
{
    ConvertOptions options;
    options.mode = mode;
    options.format = outputFormatNamed(format);
    options.fontSize = 7;
    options.ramp = {U'&', U'<', U'o', U'.', U' '};
    options.artCharacter = U'>';
    return options;
}

QByteArray page(const QByteArray& pre, const QByteArray& style = "font-family: monospace; font-size: 7pt; line-height: 1;")
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>a &lt;b&gt;.bmp</title>\n"
           "<style>pre { " + style + " }</style>\n</head>\n<body>\n<pre>\n"
           + pre + "</pre>\n</body>\n</html>\n";
}

struct FormatCase {
    const char* name;
    ConvertOptions::Mode mode;
    const char* format;
    QByteArray expected;
};

class TwoByTwo : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TwoByTwo, GivesTheExpectedText)
{
    const FormatCase& c = GetParam();
    const QByteArray text = convertImage(twoByTwo(), optionsFor(c.mode, c.format), "a <b>.bmp");
    EXPECT_EQ(text.toStdString(), c.expected.toStdString());
}

using Mode = ConvertOptions::Mode;

INSTANTIATE_TEST_SUITE_P(
    , TwoByTwo,
    ::testing::Values(
        // Neighbours of one colour share a span; each row closes its own.
        FormatCase{"ColourHtml", Mode::colour, "html",
                   page("<span style=\"color:#ff0000\">&gt;&gt;</span>\n"
                        "<span style=\"color:#0000ff\">&gt;</span><span style=\"color:#ffffff\">&gt;</span>\n")},
        FormatCase{"ColourAnsi", Mode::colour, "ansi",
                   "\x1b[38;2;255;0;0m>>\x1b[0m\n\x1b[38;2;0;0;255m>\x1b[38;2;255;255;255m>\x1b[0m\n"},
        // In black and white, the ramp's characters twice a pixel, without colour.
        FormatCase{"BlackAndWhiteHtml", Mode::blackAndWhite, "html", page("&lt;&lt;&lt;&lt;\n&amp;&amp;  \n")},
        FormatCase{"BlackAndWhiteAnsi", Mode::blackAndWhite, "ansi", "<<<<\n&&  \n"},
        FormatCase{"BlackAndWhiteText", Mode::blackAndWhite, "txt", "<<<<\r\n&&  \r\n"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(ColourDoubleWidth, TypesEachPixelTwiceInEveryFormat)
{
    ConvertOptions options = optionsFor(Mode::colour, "ansi");
    options.doubleWidth = true;
    EXPECT_EQ(convertImage(twoByTwo(), options, "t").toStdString(),
              "\x1b[38;2;255;0;0m>>>>\x1b[0m\n\x1b[38;2;0;0;255m>>\x1b[38;2;255;255;255m>>\x1b[0m\n");
}

// Three rows, the last alone: red and red over blue and white, then green and red with no row
// below them.
QImage twoByThree()
{
    QImage picture = twoByTwo().copy(0, 0, 2, 3);
    picture.setPixel(0, 2, qRgb(0, 255, 0));
    picture.setPixel(1, 2, qRgb(255, 0, 0));
    return picture;
}

struct HalfBlockCase {
    const char* name;
    const char* format;
    bool doubleWidth;
    QByteArray expected;
};

class HalfBlocks : public ::testing::TestWithParam<HalfBlockCase> {};

TEST_P(HalfBlocks, DrawEachUpperPixelOnItsLowerOne)
{
    ConvertOptions options = optionsFor(Mode::colour, GetParam().format);
    options.halfBlocks = true;
    options.doubleWidth = GetParam().doubleWidth;
    EXPECT_EQ(convertImage(twoByThree(), options, "a <b>.bmp").toStdString(), GetParam().expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    , HalfBlocks,
    ::testing::Values(
        // A text row a pair of picture rows; cells alike in both colours share a span.
        HalfBlockCase{"Html", "html", false,
                      page("<span style=\"color:#ff0000;background-color:#0000ff\">▀</span>"
                           "<span style=\"color:#ff0000;background-color:#ffffff\">▀</span>\n"
                           "<span style=\"color:#00ff00\">▀</span><span style=\"color:#ff0000\">▀</span>\n",
                           // The face's own line height: its blocks meet in halves of one height.
                           "font-family: \"DejaVu Sans Mono\", monospace; font-size: 7pt; line-height: normal;")},
        HalfBlockCase{"Ansi", "ansi", false,
                      "\x1b[38;2;255;0;0m\x1b[48;2;0;0;255m▀\x1b[48;2;255;255;255m▀\x1b[0m\n"
                      "\x1b[38;2;0;255;0m▀\x1b[38;2;255;0;0m▀\x1b[0m\n"},
        HalfBlockCase{"AnsiTwoCellsAPixel", "ansi", true,
                      "\x1b[38;2;255;0;0m\x1b[48;2;0;0;255m▀▀\x1b[48;2;255;255;255m▀▀\x1b[0m\n"
                      "\x1b[38;2;0;255;0m▀▀\x1b[38;2;255;0;0m▀▀\x1b[0m\n"},
        // Shaded cells in the colour table's numbers, in DejaVu Sans Mono at the size given.
        HalfBlockCase{"Rtf", "rtf", false,
                      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset204 DejaVu Sans Mono;}}\n"
                      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue255;"
                      "\\red0\\green255\\blue0;}\n"
                      "\\viewkind4\\uc1\\pard\\f0\\fs14\\cf1\\chcbpat2\\cb2\\u9600?\\chcbpat3\\cb3\\u9600?\\cf0\\chcbpat0\\cb0\\par\n"
                      "\\cf4\\u9600?\\cf1\\u9600?}\n"}),
    [](const ::testing::TestParamInfo<HalfBlockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
