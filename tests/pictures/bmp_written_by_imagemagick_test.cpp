// Bitmaps written by ImageMagick, a common tool to save pictures with, must show the picture
// ImageMagick wrote into them. Each width pads its rows differently, and ImageMagick's RLE data
// pad each row inside the codes, so its runs reach past the row's end.
//
// The files are written at test time by ImageMagick's convert (scripts/packages.sh installs it),
// from pictures this test draws; the same run of convert writes each picture as raw RGB bytes
// too, to compare with. ImageMagick's reading of the bitmap would not do: ImageMagick 6.9 reads
// its own RLE files 1 or 2 pixels wide without their top row.
#include "pictures/bmp_reader.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace brisolt {
namespace {

constexpr int widths[] = {1, 2, 3, 5, 7, 13, 17, 31, 40};
constexpr int pictureHeight = 9;
constexpr quint32 bitmapRle8 = 1;

enum class Compression { rle, none };

// The info header ImageMagick writes, by the name of its encoder.
enum class Header { core12, info40, v5_124 };

struct WrittenBitmap {
    int width;
    int colours;  // -colors: ImageMagick picks the fewest bits per pixel that hold them
    Compression compression;
    Header header;
};

std::string headerName(Header header)
{
    switch (header) {
    case Header::core12:
        return "header12";
    case Header::info40:
        return "header40";
    case Header::v5_124:
        break;
    }
    return "header124";
}

std::string caseName(const WrittenBitmap& bitmap)
{
    const char* compression = bitmap.compression == Compression::rle ? "rle" : "uncompressed";
    return "width" + std::to_string(bitmap.width) + "_" + std::to_string(bitmap.colours) + "colours_"
        + compression + "_" + headerName(bitmap.header);
}

void PrintTo(const WrittenBitmap& bitmap, std::ostream* out)
{
    *out << caseName(bitmap);
}

QString encoder(Header header)
{
    switch (header) {
    case Header::core12:
        return QStringLiteral("BMP2");
    case Header::info40:
        return QStringLiteral("BMP3");
    case Header::v5_124:
        break;
    }
    return QStringLiteral("BMP");
}

// Asked to compress, ImageMagick 6 writes RLE8, even for 2 or 16 colours, and never RLE4; its
// 12-byte header has no compression at all.
bool writtenAsRle(const WrittenBitmap& bitmap)
{
    return bitmap.compression == Compression::rle && bitmap.header != Header::core12;
}

std::vector<WrittenBitmap> writtenBitmaps()
{
    std::vector<WrittenBitmap> bitmaps;
    for (const int width : widths)
        for (const int colours : {2, 16, 256})
            for (const Compression compression : {Compression::rle, Compression::none})
                for (const Header header : {Header::core12, Header::info40, Header::v5_124})
                    bitmaps.push_back({width, colours, compression, header});
    return bitmaps;
}

// Both kinds of row that RLE meets: the left half one colour per row (runs), the right half a
// new colour at every pixel (absolute runs), up to 189 colours in all at the widest.
QImage drawnPicture(int width)
{
    QImage picture(width, pictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const int hue = x < width / 2 ? y * 40 : (x * 47 + y * 89) % 360;
            picture.setPixel(x, y, QColor::fromHsv(hue, 255 - y * 20, 130 + (x % 4) * 40).rgb());
        }
    return picture;
}

// Runs convert with `arguments`; an empty text when it succeeded, else what went wrong.
std::string runConvert(const QStringList& arguments)
{
    QProcess convert;
    convert.start(QStringLiteral("convert"), arguments);
    if (!convert.waitForStarted())
        return "ImageMagick's convert cannot be started (scripts/packages.sh installs imagemagick)";
    // A safety net against a hang, far beyond the second or so that convert takes.
    if (!convert.waitForFinished(120'000)) {
        convert.kill();
        convert.waitForFinished();
        return "convert did not finish";
    }
    if (convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0)
        return "convert failed: " + convert.readAllStandardError().toStdString();
    return {};
}

class BitmapWrittenByImageMagick : public ::testing::TestWithParam<WrittenBitmap> {
public:
    // Every file is written by one run of convert: a run per file would take many seconds.
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        for (const int width : widths)
            drawnPicture(width).save(sourcePath(width));
        QStringList arguments;
        for (const WrittenBitmap& bitmap : writtenBitmaps()) {
            const QString compression = bitmap.compression == Compression::rle ? "RLE" : "None";
            // Dithering would take half a second a picture and adds nothing here. The colours
            // are cut to 8 bits before both files are written, so both hold the same values.
            arguments << "(" << sourcePath(bitmap.width) << "+dither" << "-colors"
                      << QString::number(bitmap.colours) << "-depth" << "8" << "-compress" << compression
                      << "-write" << encoder(bitmap.header) + ":" + bitmapPath(bitmap) << "-write"
                      << "RGB:" + rgbPath(bitmap) << ")";
        }
        // Each picture stays in convert's list to the end, which writes the list to nowhere.
        failure_ = runConvert(arguments << "null:");
    }

    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

protected:
    static QString sourcePath(int width)
    {
        return folder_->filePath(QStringLiteral("drawn-%1.png").arg(width));
    }

    static QString bitmapPath(const WrittenBitmap& bitmap)
    {
        return folder_->filePath(QString::fromStdString(caseName(bitmap)) + ".bmp");
    }

    static QString rgbPath(const WrittenBitmap& bitmap)
    {
        return folder_->filePath(QString::fromStdString(caseName(bitmap)) + ".rgb");
    }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot open " << path.toStdString();
        return file.readAll();
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline std::string failure_;
};

TEST_P(BitmapWrittenByImageMagick, ShowsThePictureImageMagickWrote)
{
    ASSERT_TRUE(failure_.empty()) << failure_;
    const WrittenBitmap& bitmap = GetParam();
    const QByteArray file = contentOf(bitmapPath(bitmap));
    ASSERT_GE(file.size(), 34);
    // The table tests the RLE decoder only as long as ImageMagick writes RLE where it did.
    const bool rle = bitmap.header != Header::core12
        && qFromLittleEndian<quint32>(file.constData() + 30) == bitmapRle8;
    EXPECT_EQ(rle, writtenAsRle(bitmap));

    const QImage image = readBitmap(file);
    const QByteArray expected = contentOf(rgbPath(bitmap));
    ASSERT_EQ(image.size(), QSize(bitmap.width, pictureHeight));
    ASSERT_EQ(expected.size(), qsizetype(bitmap.width) * pictureHeight * 3);
    int wrongPixels = 0;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const auto* rgb = reinterpret_cast<const uchar*>(expected.constData()) + (y * bitmap.width + x) * 3;
            const QRgb wanted = qRgb(rgb[0], rgb[1], rgb[2]);
            if (image.pixel(x, y) != wanted && ++wrongPixels <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << image.pixel(x, y)
                              << " instead of " << wanted;
        }
    EXPECT_EQ(wrongPixels, 0);
}

INSTANTIATE_TEST_SUITE_P(ImageMagick, BitmapWrittenByImageMagick, ::testing::ValuesIn(writtenBitmaps()),
    [](const auto& info) { return caseName(info.param); });

}  // namespace
}  // namespace brisolt
