// The converter's runs, straight from the colour render, against the walk of the text and
// colours the window's colour view holds after the same render: the same text, formats and
// paragraph breaks, also for art characters that the view takes as breaks of their own. And the
// black-and-white render's runs, handed on as pieces, the same to a sink that takes each piece
// as it comes as to one that takes them once.
#include "convert/black_and_white_runs.h"
#include "convert/colour_runs.h"
#include "convert/half_block_runs.h"
#include "documents/screen_text.h"
#include "ui/colour_view/colour_view_runs.h"
#include "ui/adapters/rich_view_adapter.h"
#include "ui/window_fonts.h"

#include <gtest/gtest.h>

namespace brisolt {
namespace {

QString describe(const char* kind, const RunFormat& f)
{
    return QStringLiteral("%1 %2/%3 %4pt %5%6%7%8 #%9: ")
        .arg(kind, f.face.family)
        .arg(int(f.face.kind))
        .arg(f.pointSize)
        .arg(f.bold ? "b" : "")
        .arg(f.italic ? "i" : "")
        .arg(f.underline ? "u" : "")
        .arg(f.strikeOut ? "s" : "")
        .arg(f.colour ? QString::number(*f.colour & 0xFFFFFF, 16) : QStringLiteral("auto"));
}

// Each run and break as a line: its format, then its text; neighbouring runs of one format
// merged, as a writer merges them.
class RecordedRuns : public StyledRunSink {
public:
    void text(QStringView text, const RunFormat& format) override
    {
        const QString line = describe("text", format);
        if (!lines.isEmpty() && lines.back().startsWith(line))
            lines.back() += text;
        else
            lines.append(line + text.toString());
    }
    void paragraphBreak(const RunFormat& format) override { lines.append(describe("break", format)); }

    QStringList lines;
};

// Each format once, where it first comes: what a writer's tables list, in their order.
class FirstFormats : public RunFormatSink {
public:
    void format(const RunFormat& format) override
    {
        const QString line = describe("format", format);
        if (!formats.contains(line))
            formats.append(line);
    }
    QStringList formats;
};

// Two columns of one colour, then a colour a pixel, so that rows and columns first meet the
// colours in different orders.
QImage stripes()
{
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, x < 2 ? qRgb(200, 10, 10) : qRgb(10 * x, 20 * y, 200));
    }
    return picture;
}

struct RunsCase {
    const char* name;
    char32_t artCharacter;
    bool doubleWidth;
};

void PrintTo(const RunsCase& c, std::ostream* os)
{
    *os << c.name;
}

class RenderedRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(RenderedRuns, AreTheWalkOfTheViewsText)
{
    const QImage picture = stripes();
    const ColourRenderSettings settings{GetParam().artCharacter, GetParam().doubleWidth, 14};

    // The view's text, typed as the window types it.
    QFont font = colourViewFont();
    font.setPointSize(settings.fontSize);
    ColourTextEdit view;
    view.setFont(font);
    const SystemMemory memory;
    RichViewAdapter adapter(&view, memory);
    struct Typing : ColourTyping {
        explicit Typing(RichViewAdapter& view) : view(view) {}
        void type(RgbColour colour, char32_t character) override
        {
            view.setInsertionColour(colour);
            view.typeChar(character);
        }
        RichViewAdapter& view;
    } typing(adapter);
    colourRender(picture, settings, typing);
    adapter.flush();
    const ColourViewRuns viewRuns(*view.document(), view.characterColours(), std::nullopt);
    RecordedRuns fromDocument;
    viewRuns.walk(fromDocument);

    const RenderedColourRuns rendered(picture, settings, {}, 2);
    RecordedRuns first;
    RecordedRuns second;
    rendered.walk(first);
    rendered.walk(second);
    EXPECT_EQ(first.lines.join(u'\n').toStdString(), fromDocument.lines.join(u'\n').toStdString());
    EXPECT_EQ(second.lines, first.lines);
    // The formats, listed without rendering, in the order the view's walk first gives them.
    FirstFormats listed;
    rendered.walkFormats(listed);
    FirstFormats walked;
    viewRuns.walkFormats(walked);
    EXPECT_EQ(listed.formats, walked.formats);
    EXPECT_EQ(faceOf(font).family, rendered.defaultFace().family);
    EXPECT_EQ(faceOf(font).kind, rendered.defaultFace().kind);
}

INSTANTIATE_TEST_SUITE_P(, RenderedRuns,
                         ::testing::Values(RunsCase{"At", U'@', false}, RunsCase{"DoubleCyrillic", U'Ж', true},
                                           RunsCase{"DoubleAstral", U'😀', true},
                                           // The document starts a paragraph at each of these.
                                           RunsCase{"ParagraphSeparator", U'\u2029', false},
                                           // Within a paragraph: written as a line break.
                                           RunsCase{"LineSeparator", U'\u2028', true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderedBlackAndWhiteRuns, ReadTheSameAsTextAsThroughTheirPieces)
{
    const QImage picture = stripes();
    // The second band's character, a line separator, is a line break in the view's text.
    const std::array<char32_t, 5> ramp{U'@', U'\u2028', U'ж', U'😀', U' '};
    const RenderedBlackAndWhiteRuns runs(picture, ramp);
    ASSERT_EQ(runs.pieces().size(), 256u);
    EXPECT_EQ(runs.pieces()[67], QStringLiteral("\n\n"));  // the first two columns' lightness

    // Through the sink's default: the pieces joined, each line break a paragraph break.
    class AsText : public StyledRunSink {
    public:
        void text(QStringView text, const RunFormat&) override
        {
            EXPECT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.contains(u'\n'));
            all += text;
        }
        void paragraphBreak(const RunFormat&) override { all += u'\n'; }
        QString all;
    } asText;
    runs.walk(asText);

    ChunkedOutput output({});
    writeScreenRows(runs, ScreenStyle::ansi, output);
    const QString throughPieces = QString::fromUtf8(output.take());
    EXPECT_EQ(asText.all.toStdString(), throughPieces.toStdString());
    EXPECT_EQ(throughPieces.count(u'\n'), 3 + 3 * 4);  // each row's break, two a pixel of the first two columns
}

// A writer that walks the runs twice sees one progress over both walks: rising, out of one
// total, to its end.
class Nowhere : public StyledRunSink {
public:
    void text(QStringView, const RunFormat&) override {}
    void paragraphBreak(const RunFormat&) override {}
};

void expectOneProgressOverTwoWalks(const std::vector<std::pair<std::int64_t, std::int64_t>>& reports)
{
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, reports.front().second);
        if (i > 0) {
            EXPECT_GE(reports[i].first, reports[i - 1].first) << i;
        }
    }
    EXPECT_GT(reports.back().first, reports.back().second / 2);  // the second walk's
    EXPECT_LE(reports.back().first, reports.back().second);
}

TEST(RenderedRunsWalkedTwice, ReportOneProgress)
{
    QImage picture(300, 301, QImage::Format_RGB32);
    picture.fill(Qt::red);
    std::vector<std::pair<std::int64_t, std::int64_t>> colourReports;
    std::vector<std::pair<std::int64_t, std::int64_t>> halfBlockReports;
    const RenderedColourRuns colour(picture, {U'@', false, 1},
                                    [&](std::int64_t done, std::int64_t total) { colourReports.emplace_back(done, total); },
                                    2);
    const RenderedHalfBlockRuns halfBlocks(
        picture, false, 1, [&](std::int64_t done, std::int64_t total) { halfBlockReports.emplace_back(done, total); }, 2);
    Nowhere nowhere;
    for (int walk = 0; walk < 2; ++walk) {
        colour.walk(nowhere);
        halfBlocks.walk(nowhere);
    }
    expectOneProgressOverTwoWalks(colourReports);
    expectOneProgressOverTwoWalks(halfBlockReports);
    EXPECT_EQ(halfBlockReports.back(), std::make_pair(std::int64_t(2 * 300 * 301), std::int64_t(2 * 300 * 301)));
}

}  // namespace
}  // namespace brisolt
