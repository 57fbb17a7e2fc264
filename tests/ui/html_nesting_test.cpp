// Pasted HTML held to a depth of elements: what browsers and word processors write passes as it
// is, deeper nesting loses its tags but not its text, and nothing it names is loaded.
#include "ui/colour_view/html_nesting.h"
#include "ui/colour_view/pasted_text.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace brisolt {
namespace {

// One row of the table: html goes through htmlWithinNesting with deepest as the limit, and the
// result must equal bounded exactly, markup and text alike.
struct NestingCase {
    const char* name;
    const char* html;
    int deepest;
    const char* bounded;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so a
// failing row shows its name instead of raw bytes. It has to stay in the namespace of the type.
void PrintTo(const NestingCase& c, std::ostream* os)
{
    *os << c.name;
}

class HtmlNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(HtmlNesting, KeepsTheElementsWithinTheDepth)
{
    EXPECT_EQ(htmlWithinNesting(QString::fromUtf8(GetParam().html), GetParam().deepest).toStdString(),
              GetParam().bounded);
}

// The number is the depth kept, the outermost element being 1. With a limit of 2 in the row of
// nested divs, the first two keep their tags, and 3, 4, 5 and 6 run on after 2 inside the second.
// In the list row an open li is not closed by the next one: ul is 1, the first li 2 and the later
// ones deeper, so their tags go. The end tag of ul ends them together, which leaves room for p at
// depth 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlNesting,
    ::testing::Values(
        NestingCase{"ShallowPassesAsItIs",
                    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p style=\"color:#ff0000\">a"
                    "<b>b</b><br>c</p></body></html>",
                    deepestHtmlNesting,
                    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p style=\"color:#ff0000\">a"
                    "<b>b</b><br>c</p></body></html>"},
        NestingCase{"DeeperLosesItsTagsButNotItsText", "<div>1<div>2<div>3<div>4</div>5</div>6</div>7</div>", 2,
                    "<div>1<div>23456</div>7</div>"},
        NestingCase{"AnEndTagEndsTheElementsLeftOpenInside", "<ul><li>a<li>b<li>c</ul><p>d</p>", 2,
                    "<ul><li>abc</ul><p>d</p>"},
        NestingCase{"EmptyAndSelfClosedElementsNestNothing", "<p>a<br><img src=x.png><span/>b<hr/></p>", 1,
                    "<p>a<br><img src=x.png><span/>b<hr/></p>"},
        NestingCase{"AGreaterThanInAQuotedValueEndsNoTag",
                    "<div title=\"a>b\"><div title='c>d'>x</div></div>", 1, "<div title=\"a>b\">x</div>"},
        NestingCase{"StyleAndScriptAreText", "<style>div>p{}</style><script>if(a<b)x()</script><div>y</div>", 1,
                    "<style>div>p{}</style><script>if(a<b)x()</script><div>y</div>"},
        NestingCase{"CommentsPass", "<!-- <div><div> --><div><div>x</div></div>", 1, "<!-- <div><div> --><div>x</div>"},
        NestingCase{"AStrayEndTagPasses", "</b>x<i>y</i>", 1, "</b>x<i>y</i>"},
        NestingCase{"TagsInAnyCase", "<DIV><Div>x</div></DIV>", 1, "<DIV>x</DIV>"},
        NestingCase{"ElementsLeftOpenAtTheEnd", "<div><div><div>x", 1, "<div>x"},
        NestingCase{"AStrayLessThanIsText", "a < b <<c>d</c>", 0, "a < b <d"},
        NestingCase{"ATagCutOffAtTheEnd", "<div><div title=\"x", 1, "<div>"}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

// An empty close leaves the elements open at the end, since an empty string repeated is still
// empty.
QString nested(const QString& open, const QString& close, int depth, const QString& text)
{
    return open.repeated(depth) + text + close.repeated(depth);
}

// Nesting no browser writes, which Qt's reader takes minutes over, pastes its text at once.
TEST(PastedHtml, NestedFiftyThousandDeepPastesItsText)
{
    // The list pairs open two elements a repeat, so 50'000 repeats nest 100,000 elements. The
    // third pair has no end tags, so the elements are still open when the text comes to its end.
    for (const auto& [open, close] : {std::pair(QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>")),
                                      std::pair(QStringLiteral("<div>"), QStringLiteral("</div>")),
                                      std::pair(QStringLiteral("<ul><li>"), QString())}) {
        QMimeData data;
        data.setHtml(QStringLiteral("<html><body>") + nested(open, close, 50'000, QStringLiteral("deep"))
                     + QStringLiteral("</body></html>"));
        const auto start = std::chrono::steady_clock::now();
        const std::optional<PastedText> pasted = pastedRichText(data, QTextCharFormat());
        // The lines below read through the optional, so an empty one has to stop the test here.
        ASSERT_TRUE(pasted) << open.toStdString();
        QString text;
        for (const PastedRun& run : pasted->runs)
            text += run.text;
        EXPECT_TRUE(text.contains(QStringLiteral("deep"))) << open.toStdString();
        // One colour is expected for each UTF-16 unit of the joined text.
        EXPECT_EQ(pasted->colours.size(), std::size_t(text.size()));
        // Far from the minutes it took, and from any test's time limit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << open.toStdString();
    }
}

// A picture or style sheet a page names is never read: here a FIFO no one writes to, whose
// opening would wait for ever.
TEST(PastedHtml, LoadsNoFileItNames)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("never-written"));
    // Without the FIFO an attempt to open it would fail at once instead of waiting, and the test
    // would pass having shown nothing.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString url = QUrl::fromLocalFile(fifo).toString();
    // The same FIFO is named as a URL and as a bare path, through an image, a linked sheet, an
    // import and a background.
    for (const QString& html :
         {QStringLiteral("<img src=\"%1\">a").arg(url), QStringLiteral("<img src=\"%1\">a").arg(fifo),
          QStringLiteral("<link rel=\"stylesheet\" href=\"%1\"><p>a</p>").arg(fifo),
          QStringLiteral("<style>@import url(\"%1\");</style><p>a</p>").arg(url),
          QStringLiteral("<p style=\"background-image:url('%1')\">a</p>").arg(fifo)}) {
        // A watch that lets a waiting reader go, so that the test ends either way.
        std::promise<void> pasted;
        std::future<void> done = pasted.get_future();
        // The watch writes this and the test reads it only after join, which orders the two, so a
        // plain bool is enough.
        bool waited = false;
        std::thread watch([&] {
            if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
                return;
            // Opening the write end releases a reader blocked in its own open, and closing it
            // straight away gives that reader the end of the file.
            waited = true;
            ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY));
        });
        QMimeData data;
        data.setHtml(html);
        // An EXPECT, not an ASSERT: returning here would destroy a thread not yet joined, which
        // terminates the program.
        EXPECT_TRUE(pastedRichText(data, QTextCharFormat())) << html.toStdString();
        // Comes after the paste and before join, so that the watch wakes at once instead of
        // waiting out its 20 seconds.
        pasted.set_value();
        watch.join();
        EXPECT_FALSE(waited) << "reads the file named in " << html.toStdString();
    }
}

}  // namespace
}  // namespace brisolt
