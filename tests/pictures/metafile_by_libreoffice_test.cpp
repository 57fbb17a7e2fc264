// Metafiles that LibreOffice Draw writes, from a drawing with a gradient, text, a dashed curve
// and a filled polygon (data/libreoffice/drawing.svg), open as their pictures: at the size
// LibreOffice gives them, and with the colours it draws them in. Slow: LibreOffice writes the
// metafiles, then draws each on a page of its own as PNG.
#include "pictures/picture_file.h"
#include "tests/support/libreoffice.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace brisolt {
namespace {

const QString drawing = QStringLiteral(BRISOLT_TEST_DATA "/libreoffice/drawing.svg");

QImage onWhite(const QImage& picture)
{
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, picture);
    return image;
}

// The smallest rectangle holding every pixel that is not white.
QRect drawnBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool alike(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The pixels of about one colour: where they lie, and how many there are.
struct Shape {
    QRect bounds;
    int pixels = 0;
};

Shape shapeOf(const QImage& image, QRgb colour)
{
    Shape shape;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (alike(image.pixel(x, y), colour, 48)) {
                shape.bounds |= QRect(x, y, 1, 1);
                ++shape.pixels;
            }
        }
    }
    return shape;
}

// Whether the 5 x 5 pixels around p are of one colour, give or take a gradient's steps: there,
// a drawing a pixel or two off still shows that colour.
bool flatAround(const QImage& image, QPoint p)
{
    if (!QRect(2, 2, image.width() - 4, image.height() - 4).contains(p))
        return false;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (!alike(image.pixel(p), image.pixel(p + QPoint(dx, dy)), 6))
                return false;
        }
    }
    return true;
}

class MetafileByLibreOffice : public ::testing::TestWithParam<const char*> {};

TEST_P(MetafileByLibreOffice, OpensAsLibreOfficeDrawsIt)
{
    QTemporaryDir folder;
    const QString format = QString::fromLatin1(GetParam());
    const QString metafile = testing::convertedByLibreOffice(drawing, format, folder.path(), folder);
    ASSERT_FALSE(metafile.isEmpty());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("page")));
    const QString page =
        testing::convertedByLibreOffice(metafile, QStringLiteral("png"), folder.filePath("page"), folder);
    ASSERT_FALSE(page.isEmpty());

    const Picture picture = loadPictureFile(metafile);
    EXPECT_EQ(picture.kind, Picture::Kind::Metafile);
    const QImage ours = onWhite(picture.image);
    const QImage theirs = QImage(page).convertToFormat(QImage::Format_RGB32);
    const QRect ourDrawing = drawnBounds(ours);
    const QRect theirDrawing = drawnBounds(theirs);
    ASSERT_FALSE(ourDrawing.isEmpty());
    // The same drawing, give or take a pixel of smoothing at its edges.
    EXPECT_NEAR(ourDrawing.width(), theirDrawing.width(), 3);
    EXPECT_NEAR(ourDrawing.height(), theirDrawing.height(), 3);
    // LibreOffice centres the picture on its page at the size the file gives it: the size the
    // picture opens at.
    const QPoint origin = theirDrawing.topLeft() - ourDrawing.topLeft();
    EXPECT_NEAR(theirs.width() - 2 * origin.x(), ours.width(), 2);
    EXPECT_NEAR(theirs.height() - 2 * origin.y(), ours.height(), 2);

    // Wherever LibreOffice's drawing is flat, ours shows its colour.
    int compared = 0;
    QStringList differing;
    bool red = false;
    bool green = false;
    bool blueEnd = false;
    bool yellowEnd = false;
    for (int y = 0; y < ours.height(); y += 3) {
        for (int x = 0; x < ours.width(); x += 3) {
            const QPoint at(x, y);
            if (!flatAround(theirs, at + origin))
                continue;
            ++compared;
            const QRgb expected = theirs.pixel(at + origin);
            if (!alike(ours.pixel(at), expected, 24) && differing.size() < 10)
                differing << QStringLiteral("(%1, %2): ours #%3, LibreOffice's #%4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(ours.pixel(at) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                 .arg(expected & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            red = red || alike(expected, qRgb(255, 0, 0), 8);
            green = green || alike(expected, qRgb(0, 128, 0), 8);
            blueEnd = blueEnd || alike(expected, qRgb(0, 0, 255), 40);
            yellowEnd = yellowEnd || alike(expected, qRgb(255, 255, 0), 40);
        }
    }
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
    EXPECT_GT(compared, 2000);
    // The comparison reached the polygon, the curve's dashes and both ends of the gradient.
    EXPECT_TRUE(red && green && blueEnd && yellowEnd);

    // Strokes too thin to be flat: the text in its navy and the dashed curve in its green lie
    // where LibreOffice draws them, in about as many pixels (a solid curve would have half as
    // many again, text in another face or size a different count).
    for (const QRgb colour : {qRgb(0, 0, 128), qRgb(0, 128, 0)}) {
        const Shape ourShape = shapeOf(ours, colour);
        const Shape theirShape = shapeOf(theirs, colour);
        const QRect theirBounds = theirShape.bounds.translated(-origin);
        EXPECT_NEAR(ourShape.bounds.left(), theirBounds.left(), 3) << std::hex << colour;
        EXPECT_NEAR(ourShape.bounds.top(), theirBounds.top(), 3) << std::hex << colour;
        EXPECT_NEAR(ourShape.bounds.right(), theirBounds.right(), 3) << std::hex << colour;
        EXPECT_NEAR(ourShape.bounds.bottom(), theirBounds.bottom(), 3) << std::hex << colour;
        EXPECT_NEAR(ourShape.pixels, theirShape.pixels, theirShape.pixels / 5) << std::hex << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(, MetafileByLibreOffice, ::testing::Values("emf", "wmf"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace brisolt
