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

#include <map>
#include <optional>
#include <string>
#include <tuple>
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

// Each span's pair style by number, read from the styles written: every name once.
std::map<int, std::pair<std::string, std::string>> pairStylesOf(const std::string& xml)
{
    std::map<int, std::pair<std::string, std::string>> styles;
    const std::string start = R"(<style:style style:name="D)";
    for (std::size_t at = xml.find(start); at != std::string::npos; at = xml.find(start, at + 1)) {
        const int number = std::stoi(xml.substr(at + start.size(), 12));
        const std::size_t colour = xml.find(R"(fo:color=")", at) + 10;
        const std::size_t background = xml.find(R"(fo:background-color=")", at) + 21;
        EXPECT_TRUE(styles.emplace(number, std::pair{xml.substr(colour, 7), xml.substr(background, 7)}).second)
            << "D" << number << " written twice";
    }
    return styles;
}

// The pair styles of the body's spans, in order.
std::vector<int> spanPairsOf(const std::string& xml)
{
    std::vector<int> numbers;
    const std::string start = R"(<text:span text:style-name="D)";
    for (std::size_t at = xml.find(start); at != std::string::npos; at = xml.find(start, at + 1))
        numbers.push_back(std::stoi(xml.substr(at + start.size(), 12)));
    return numbers;
}

// Every cell in its own colours, through whichever numbering the text's pairs take: a photo's
// many pairs, mostly new, some back from near and some from far; and a picture of few colours
// that keeps coming back to them, each pair one style.
TEST_P(RunBackgrounds, KeepEveryCellsColoursInOpenDocumentWhicheverWayItsPairsAreNumbered)
{
    const auto cellOf = [](std::uint32_t i) {
        return Cell{0xFF000000 | ((i * 2654435761u) & 0xFFFFFF), 0xFF000000 | ((i * 40503u) & 0xFFFFFF)};
    };
    std::vector<std::vector<Cell>> photo(100);
    for (std::uint32_t i = 0; i < 100'000; ++i) {
        photo[i / 1000].push_back(cellOf(i));
        if (i % 100 == 99)
            photo[i / 1000].push_back(cellOf(i - 2));  // back from near
        if (i % 10'000 == 9'999)
            photo[i / 1000].push_back(cellOf(i / 100));  // back from far
    }
    std::vector<std::vector<Cell>> dithered(100, std::vector<Cell>(1000));
    for (std::size_t y = 0; y < dithered.size(); ++y) {
        for (std::size_t x = 0; x < dithered[y].size(); ++x)
            dithered[y][x] = (x + y) % 2 == 0 ? Cell{red, blue} : Cell{blue, red};
    }
    for (const auto& [name, rows, mostStyles] :
         {std::tuple{"photo", &photo, std::size_t(100'100)}, std::tuple{"dithered", &dithered, std::size_t(2)}}) {
        SCOPED_TRACE(name);
        const std::string xml = odtContentOf(BlockRows(*rows, GetParam())).toStdString();
        const auto styles = pairStylesOf(xml);
        EXPECT_LE(styles.size(), mostStyles);
        const std::vector<int> spans = spanPairsOf(xml);
        std::size_t cell = 0;
        for (const std::vector<Cell>& row : *rows) {
            for (const Cell& expected : row) {
                ASSERT_LT(cell, spans.size());
                const auto style = styles.find(spans[cell]);
                ASSERT_NE(style, styles.end()) << "D" << spans[cell] << " not written";
                ASSERT_EQ(style->second.first, QColor(expected.colour).name().toStdString()) << "cell " << cell;
                ASSERT_EQ(style->second.second, QColor(*expected.background).name().toStdString()) << "cell " << cell;
                ++cell;
            }
        }
        EXPECT_EQ(cell, spans.size());
    }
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
