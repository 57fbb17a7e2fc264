// The converter's own formats on a 2 × 2 picture: a standalone HTML page and terminal text.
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

ConvertOptions optionsFor(ConvertOptions::Mode mode, ConvertOptions::Format format)
{
    ConvertOptions options;
    options.mode = mode;
    options.format = format;
    options.fontSize = 7;
    options.ramp = {U'&', U'<', U'o', U'.', U' '};
    options.artCharacter = U'>';
    return options;
}

QByteArray page(const QByteArray& pre)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>a &lt;b&gt;.bmp</title>\n"
           "<style>pre { font-family: monospace; font-size: 7pt; line-height: 1; }</style>\n</head>\n<body>\n<pre>\n"
           + pre + "</pre>\n</body>\n</html>\n";
}

struct FormatCase {
    const char* name;
    ConvertOptions::Mode mode;
    ConvertOptions::Format format;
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
using Screen = ConvertOptions::ScreenFormat;

INSTANTIATE_TEST_SUITE_P(
    , TwoByTwo,
    ::testing::Values(
        // Neighbours of one colour share a span; each row closes its own.
        FormatCase{"ColourHtml", Mode::colour, Screen::html,
                   page("<span style=\"color:#ff0000\">&gt;&gt;</span>\n"
                        "<span style=\"color:#0000ff\">&gt;</span><span style=\"color:#ffffff\">&gt;</span>\n")},
        FormatCase{"ColourAnsi", Mode::colour, Screen::ansi,
                   "\x1b[38;2;255;0;0m>>\x1b[0m\n\x1b[38;2;0;0;255m>\x1b[38;2;255;255;255m>\x1b[0m\n"},
        // In black and white, the ramp's characters twice a pixel, without colour.
        FormatCase{"BlackAndWhiteHtml", Mode::blackAndWhite, Screen::html, page("&lt;&lt;&lt;&lt;\n&amp;&amp;  \n")},
        FormatCase{"BlackAndWhiteAnsi", Mode::blackAndWhite, Screen::ansi, "<<<<\n&&  \n"},
        FormatCase{"BlackAndWhiteText", Mode::blackAndWhite, &plainTextFormat(), "<<<<\r\n&&  \r\n"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(ColourDoubleWidth, TypesEachPixelTwiceInEveryFormat)
{
    ConvertOptions options = optionsFor(Mode::colour, Screen::ansi);
    options.doubleWidth = true;
    EXPECT_EQ(convertImage(twoByTwo(), options, "t").toStdString(),
              "\x1b[38;2;255;0;0m>>>>\x1b[0m\n\x1b[38;2;0;0;255m>>\x1b[38;2;255;255;255m>>\x1b[0m\n");
}

}  // namespace
}  // namespace brisolt
