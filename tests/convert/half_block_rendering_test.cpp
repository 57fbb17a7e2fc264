// Half-block art as a word processor prints it and a browser shows it: LibreOffice turns the
// converter's RTF and OpenDocument files into PDF, pdftoppm (poppler-utils) into a picture;
// Chromium, headless, takes a screenshot of its HTML page. A picture of red and blue stripes
// one pixel high must come out as red and blue bands, the text rows meeting with no row of page
// between them.
#include "convert/conversion.h"
#include "tests/support/libreoffice.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace brisolt {
namespace {

constexpr int stripesWide = 40;
constexpr int stripesHigh = 20;

QImage stripes()
{
    QImage picture(stripesWide, stripesHigh, QImage::Format_RGB32);
    for (int y = 0; y < stripesHigh; ++y) {
        for (int x = 0; x < stripesWide; ++x)
            picture.setPixel(x, y, y % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
    return picture;
}

enum class Ink { page, red, blue, other };

Ink inkOf(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > 230 && g > 230 && b > 230)
        return Ink::page;
    if (r > 200 && g < 60 && b < 60)
        return Ink::red;
    if (r < 60 && g < 60 && b > 200)
        return Ink::blue;
    return Ink::other;
}

// The smallest rectangle holding every pixel that is not the page's.
QRect inkedArea(const QImage& page)
{
    QRect area;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (inkOf(page.pixel(x, y)) != Ink::page)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The first page of the file as LibreOffice prints it, at 96 pixels per inch.
QImage printed(const QString& file, const QTemporaryDir& folder)
{
    const QString pdf = testing::convertedByLibreOffice(file, QStringLiteral("pdf"), folder.path(), folder);
    if (pdf.isEmpty())
        return {};
    const QString stem = folder.filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), pdf, stem});
    if (!pdftoppm.waitForFinished(60'000) || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed: " << pdftoppm.readAllStandardError().toStdString();
        return {};
    }
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The page as Chromium shows it in a window of 800 × 600.
QImage screenshot(const QString& file, const QTemporaryDir& folder)
{
    const QString shot = folder.filePath(QStringLiteral("screenshot.png"));
    QProcess chromium;
    // As root, as the tests run in CI, Chromium starts only without its sandbox; a container's
    // small shared memory would crash its renderer.
    chromium.start(QStringLiteral("chromium"),
                   {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                    QStringLiteral("--disable-dev-shm-usage"),
                    QStringLiteral("--hide-scrollbars"), QStringLiteral("--window-size=800,600"),
                    QStringLiteral("--user-data-dir=") + folder.filePath(QStringLiteral("chromium")),
                    QStringLiteral("--screenshot=") + shot, QUrl::fromLocalFile(file).toString()});
    if (!chromium.waitForFinished(120'000) || chromium.exitCode() != 0) {
        ADD_FAILURE() << "chromium failed: " << chromium.readAllStandardError().toStdString();
        return {};
    }
    return QImage(shot).convertToFormat(QImage::Format_RGB32);
}

class ShownHalfBlocks : public ::testing::TestWithParam<const char*> {};

TEST_P(ShownHalfBlocks, MeetRowToRowInTheirPixelsColours)
{
    ConvertOptions options;
    options.mode = ConvertOptions::Mode::colour;
    options.halfBlocks = true;
    options.fontSize = 12;
    const bool html = std::string_view(GetParam()) == "html";
    options.format = outputFormatNamed(GetParam());
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("stripes.") + QString::fromLatin1(GetParam()));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(convertImage(stripes(), options, QStringLiteral("stripes")));
    out.close();

    const QImage page = html ? screenshot(file, folder) : printed(file, folder);
    ASSERT_FALSE(page.isNull());
    const QRect area = inkedArea(page);
    ASSERT_TRUE(area.isValid());
    // 40 cells of 12-point DejaVu Sans Mono, 10 rows of its line: about 4 by 2 inches.
    EXPECT_GT(area.width(), 300);
    EXPECT_GT(area.height(), 150);

    // Down the middle of a cell: red and blue bands, one of each a text row, and no page.
    const int middle = area.left() + area.width() / (2 * stripesWide);
    std::vector<Ink> bands;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Ink ink = inkOf(page.pixel(middle, y));
        ASSERT_NE(ink, Ink::page) << "page showing at row " << y - area.top() << " of " << area.height();
        if (ink != Ink::other && (bands.empty() || bands.back() != ink))
            bands.push_back(ink);
    }
    ASSERT_EQ(bands.size(), std::size_t(stripesHigh));
    for (std::size_t i = 0; i < bands.size(); ++i)
        EXPECT_EQ(bands[i], i % 2 == 0 ? Ink::red : Ink::blue) << "band " << i;

    // Across the art, no row of pixels is page: the rows meet.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int pagePixels = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            pagePixels += inkOf(page.pixel(x, y)) == Ink::page ? 1 : 0;
        EXPECT_LT(pagePixels, area.width() / 20) << "row " << y - area.top();
    }
}

// AbiWord reads RTF's older background word, not Word's shading: its HTML of the stripes holds
// every cell in red on blue.
TEST(HalfBlocksInAbiWord, KeepTheirColoursAndBackgrounds)
{
    ConvertOptions options;
    options.mode = ConvertOptions::Mode::colour;
    options.halfBlocks = true;
    options.fontSize = 12;
    options.format = outputFormatNamed("rtf");
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString rtf = folder.filePath(QStringLiteral("stripes.rtf"));
    QFile out(rtf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(convertImage(stripes(), options, QStringLiteral("stripes")));
    out.close();

    const QString html = folder.filePath(QStringLiteral("stripes.html"));
    QProcess abiword;
    abiword.start(QStringLiteral("abiword"), {QStringLiteral("--to=html"), QStringLiteral("--to-name=") + html, rtf});
    ASSERT_TRUE(abiword.waitForFinished(120'000));
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << abiword.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(page.readAll());
    // Each text row one span of its cells.
    static const QRegularExpression row(QStringLiteral("<span style=\"([^\"]*)\">(\u2580+)</span>"));
    int rows = 0;
    for (auto it = row.globalMatch(text); it.hasNext(); ++rows) {
        const auto match = it.next();
        EXPECT_EQ(match.captured(2).size(), stripesWide);
        EXPECT_TRUE(match.captured(1).contains(QStringLiteral("color:#ff0000"))) << match.captured(1).toStdString();
        EXPECT_TRUE(match.captured(1).contains(QStringLiteral("background:#0000ff"))) << match.captured(1).toStdString();
    }
    EXPECT_EQ(rows, stripesHigh / 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, ShownHalfBlocks, ::testing::Values("rtf", "odt", "html"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace brisolt
