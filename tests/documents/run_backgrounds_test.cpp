// Runs with a background behind their characters, as every writer takes them: RTF's shading,
// OpenDocument's background styles and the copied HTML's background colour. A producer may hand
// its runs one at a time or in bulk, its formats the same: the files come out byte for byte the
// same either way.
#include "documents/colour_view_look.h"
#include "documents/html_writer.h"
#include "documents/odt_content.h"
#include "documents/rtf_writer.h"

#include <QColor>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brisolt {
namespace {

constexpr QRgb red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;

struct Cell {
    QRgb colour;
    std::optional<QRgb> background;
};

// Rows of upper half blocks, each row begun by a paragraph break in its first cell's colours.
class BlockRows : public StyledRuns {
public:
    enum class Handing { oneByOne, inBulk };
    BlockRows(std::vector<std::vector<Cell>> rows, Handing handing) : rows_(std::move(rows)), handing_(handing) {}

    Face defaultFace() const override { return colourViewFace(); }

    void walk(StyledRunSink& sink) const override
    {
        const RunFormat look = colourViewFormat(1);
        for (const std::vector<Cell>& row : rows_) {
            sink.paragraphBreak(formatOf(row.front()));
            if (handing_ == Handing::oneByOne) {
                for (const Cell& cell : row)
                    sink.text(u"\u2580", formatOf(cell));
                continue;
            }
            std::vector<ColouredRun> runs;
            for (const Cell& cell : row)
                runs.push_back({cell.colour, qsizetype(runs.size() + 1), cell.background});
            sink.textsInColours(QString(qsizetype(row.size()), QChar(0x2580)), look, runs);
        }
    }

    void walkFormats(RunFormatSink& sink) const override
    {
        if (handing_ == Handing::oneByOne) {
            StyledRuns::walkFormats(sink);
            return;
        }
        for (const std::vector<Cell>& row : rows_) {
            std::vector<QRgb> colours;
            std::vector<QRgb> backgrounds;
            for (const Cell& cell : row) {
                colours.push_back(cell.colour);
                if (cell.background)
                    backgrounds.push_back(*cell.background);
            }
            // A row's cells have backgrounds all or none.
            sink.formatsInColours(colourViewFormat(1), colours, backgrounds);
        }
    }

private:
    static RunFormat formatOf(const Cell& cell)
    {
        RunFormat format = colourViewFormat(1);
        format.colour = cell.colour;
        format.background = cell.background;
        return format;
    }

    std::vector<std::vector<Cell>> rows_;
    Handing handing_;
};

// Two rows of two pairs of pixels, and the odd last row of a picture: no pixel below it.
const std::vector<std::vector<Cell>> picture{
    {{red, blue}, {green, blue}},
    {{blue, red}, {blue, red}},
    {{white, std::nullopt}, {red, std::nullopt}},
};

QByteArray rtfOf(const StyledRuns& runs)
{
    QByteArray rtf;
    writeRtf(runs, [&rtf](QByteArrayView chunk) { rtf.append(chunk); });
    return rtf;
}

QByteArray odtContentOf(const StyledRuns& runs)
{
    QByteArray xml;
    writeOdtContent(runs, [&xml](QByteArrayView chunk) { xml.append(chunk); });
    return xml;
}

class RunBackgrounds : public ::testing::TestWithParam<BlockRows::Handing> {};

// Shaded for Word and LibreOffice (\chcbpat) and given the older background word AbiWord reads.
TEST_P(RunBackgrounds, ShadeTheirCellsInRtf)
{
    EXPECT_EQ(rtfOf(BlockRows(picture, GetParam())).toStdString(),
              R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Roman;}}
{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;\red0\green255\blue0;\red255\green255\blue255;}
\viewkind4\uc1\pard\f0\fs2\b\cf1\chcbpat2\cb2\par
\u9600?\cf3\u9600?\cf2\chcbpat1\cb1\par
\u9600?\u9600?\cf4\chcbpat0\cb0\par
\u9600?\cf1\u9600?}
)");
}

// Every cell a pair of its own: the numbers go up by two, a colour's and its background's
// between, across the lengths of their digits.
TEST_P(RunBackgrounds, NumberEveryCellsOwnColoursInRtf)
{
    std::vector<Cell> row;
    std::string cells;
    for (int i = 0; i < 60; ++i) {
        row.push_back({0xFF000000u | QRgb(2 * i), 0xFF000000u | QRgb(2 * i + 1)});
        const std::string background = std::to_string(2 * i + 2);
        cells += "\\cf" + std::to_string(2 * i + 1) + "\\chcbpat" + background + "\\cb" + background + "\\u9600?";
    }
    std::string rtf = rtfOf(BlockRows({row}, GetParam())).toStdString();
    std::erase(rtf, '\n');
    EXPECT_NE(rtf.find(cells.substr(cells.find("\\u9600?") + 7)), std::string::npos) << rtf;
}

TEST_P(RunBackgrounds, TakeAStyleForEachPairOfColoursInOpenDocument)
{
    const std::string xml = odtContentOf(BlockRows(picture, GetParam())).toStdString();
    // A reader takes one style for a span: a pair of colours is one style. Colours without a
    // background keep their own.
    for (const char* style :
         {R"(<style:style style:name="C1" style:family="text"><style:text-properties fo:color="#ffffff"/>)",
          R"(<style:style style:name="C2" style:family="text"><style:text-properties fo:color="#ff0000"/>)",
          R"(<style:style style:name="D1" style:family="text"><style:text-properties fo:color="#ff0000" fo:background-color="#0000ff"/>)",
          R"(<style:style style:name="D2" style:family="text"><style:text-properties fo:color="#00ff00" fo:background-color="#0000ff"/>)",
          R"(<style:style style:name="D3" style:family="text"><style:text-properties fo:color="#0000ff" fo:background-color="#ff0000"/>)"})
        EXPECT_NE(xml.find(style), std::string::npos) << style;
    EXPECT_EQ(xml.find(R"(style:name="D4")"), std::string::npos);
    for (const char* row : {R"(<text:span text:style-name="D1">▀</text:span><text:span text:style-name="D2">▀</text:span>)",
                            R"(<text:span text:style-name="D3">▀</text:span><text:span text:style-name="D3">▀</text:span>)",
                            R"(<text:span text:style-name="C1">▀</text:span><text:span text:style-name="C2">▀</text:span>)"})
        EXPECT_NE(xml.find(row), std::string::npos) << row;
}

// A text whose pairs are mostly new, as a photo's: each run on a background takes the next
// style, and a pair that comes back a second style alike the first. A text that keeps coming
// back to its pairs, as a picture of few colours: each pair one style.
TEST_P(RunBackgrounds, NumberPairsAsTheyComeUnlessTheyKeepComingBack)
{
    const auto pairStyle = [](int number, QRgb colour, QRgb background) {
        return "<style:style style:name=\"D" + std::to_string(number)
               + R"(" style:family="text"><style:text-properties fo:color=")"
               + QColor(colour).name().toStdString() + R"(" fo:background-color=")"
               + QColor(background).name().toStdString() + R"("/></style:style>)";
    };
    std::vector<Cell> mostlyNew;
    for (int i = 0; i < 20; ++i)
        mostlyNew.push_back({0xFF000000u | QRgb(i), blue});
    mostlyNew.push_back(mostlyNew.front());
    const std::string photo = odtContentOf(BlockRows({mostlyNew}, GetParam())).toStdString();
    EXPECT_NE(photo.find(pairStyle(1, 0xFF000000, blue)), std::string::npos);
    EXPECT_NE(photo.find(pairStyle(20, 0xFF000013, blue)), std::string::npos);
    EXPECT_NE(photo.find(pairStyle(21, 0xFF000000, blue)), std::string::npos);
    EXPECT_NE(photo.find(R"(<text:span text:style-name="D21">▀</text:span></text:span></text:p>)"), std::string::npos)
        << photo;

    std::vector<Cell> overAndOver;
    for (int i = 0; i < 20; ++i)
        overAndOver.push_back(i % 2 == 0 ? Cell{red, blue} : Cell{blue, red});
    const std::string dithered = odtContentOf(BlockRows({overAndOver, overAndOver}, GetParam())).toStdString();
    EXPECT_NE(dithered.find(pairStyle(1, red, blue)), std::string::npos);
    EXPECT_NE(dithered.find(pairStyle(2, blue, red)), std::string::npos);
    EXPECT_EQ(dithered.find(R"(style:name="D3")"), std::string::npos);
    std::string cells;
    for (int i = 0; i < 20; ++i)
        cells += i % 2 == 0 ? R"(<text:span text:style-name="D1">▀</text:span>)" : R"(<text:span text:style-name="D2">▀</text:span>)";
    EXPECT_NE(dithered.find(cells + "</text:span></text:p>"), std::string::npos) << dithered;
}

// A break may be on a background of its own, which no span shows: the runs after it keep their
// own pairs' styles all the same.
TEST(RunBackgroundsInOpenDocument, KeepTheirPairsStylesAfterABreakOnABackgroundOfItsOwn)
{
    class BreakOnItsOwnBackground : public StyledRuns {
    public:
        Face defaultFace() const override { return colourViewFace(); }
        void walk(StyledRunSink& sink) const override
        {
            RunFormat format = colourViewFormat(1);
            format.colour = red;
            format.background = blue;
            sink.text(u"a", format);
            format.background = green;
            sink.paragraphBreak(format);
            format.background = white;
            sink.text(u"b", format);
        }
    };
    const std::string xml = odtContentOf(BreakOnItsOwnBackground()).toStdString();
    const std::size_t b = xml.find(R"(">b</text:span>)");
    ASSERT_NE(b, std::string::npos) << xml;
    const std::string style = xml.substr(xml.rfind("\"D", b) + 1, b - xml.rfind("\"D", b) - 1);
    EXPECT_NE(xml.find("<style:style style:name=\"" + style
                       + R"(" style:family="text"><style:text-properties fo:color="#ff0000" fo:background-color="#ffffff"/>)"),
              std::string::npos)
        << style << " in " << xml;
}

TEST_P(RunBackgrounds, ColourTheCopiedHtmlsBackground)
{
    const std::string html = runsToHtml(BlockRows(picture, GetParam())).toStdString();
    EXPECT_NE(html.find(R"(<span style="color:#ff0000;background-color:#0000ff">▀</span>)"), std::string::npos);
    EXPECT_NE(html.find(R"(<span style="color:#ffffff">▀</span>)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Handings, RunBackgrounds,
                         ::testing::Values(BlockRows::Handing::oneByOne, BlockRows::Handing::inBulk),
                         [](const auto& info) {
                             return info.param == BlockRows::Handing::oneByOne ? "OneByOne" : "InBulk";
                         });

}  // namespace
}  // namespace brisolt
