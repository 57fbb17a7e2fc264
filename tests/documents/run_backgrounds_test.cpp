// Runs with a background behind their characters, as every writer takes them: RTF's shading,
// OpenDocument's background styles and the copied HTML's background colour. A producer may hand
// its runs one at a time or in bulk, its formats the same: the files come out byte for byte the
// same either way.
#include "documents/colour_view_look.h"
#include "documents/html_writer.h"
#include "documents/odt_content.h"
#include "documents/rtf_writer.h"

#include <gtest/gtest.h>

#include <optional>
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
