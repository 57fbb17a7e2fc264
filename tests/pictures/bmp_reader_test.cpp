// The bitmap corpus in tests/data, written by tests/data/make-corpus.py: every good file draws
// the same picture, every bad file gives the message of its fault.
#include "base/errors.h"
#include "pictures/bmp_reader.h"
#include "tests/support/sliced_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brisolt {
namespace {

constexpr char truncated[] = "Stream read error";
constexpr char invalid[] = "Bitmap image is not valid";

// The same picture and colours as make-corpus.py: top row first, one hex digit per pixel.
constexpr std::string_view digits = "0123456789abcdef";
const std::vector<std::string> picture = {"00000110", "abc00000", "23456700", "e0e0e0e0", "ffff7777"};
const QRgb colours[16] = {
    qRgb(32, 32, 32), qRgb(248, 248, 248), qRgb(248, 0, 0), qRgb(0, 248, 0),
    qRgb(0, 0, 248), qRgb(248, 248, 0), qRgb(0, 248, 248), qRgb(248, 0, 248),
    qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 128), qRgb(128, 128, 0),
    qRgb(0, 128, 128), qRgb(128, 0, 128), qRgb(128, 128, 128), qRgb(64, 192, 32),
};

QString corpusPath(const QString& folder)
{
    return QStringLiteral(BRISOLT_TEST_DATA "/") + folder;
}

QByteArray corpusFile(const QString& folder, const char* name)
{
    QFile file(corpusPath(folder) + u'/' + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
    return file.readAll();
}

// The corpus file read from disk a slice at a time, as a picture file is opened.
QImage readCorpusFileFromDisk(const QString& folder, const char* name)
{
    QFile file(corpusPath(folder) + u'/' + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
    return readBitmap(file);
}

// "rle8-delta-past-row.bmp" -> "rle8_delta_past_row"
std::string caseName(std::string file)
{
    file.erase(file.find(".bmp"));
    std::replace(file.begin(), file.end(), '-', '_');
    return file;
}

struct GoodFile {
    const char* file;
    int colourCount;  // 2: the file draws each digit's lowest bit
};

void PrintTo(const GoodFile& row, std::ostream* out)
{
    *out << row.file;
}

// The picture as digits of the colours in `image`, "?" for any other colour.
std::vector<std::string> digitsOf(const QImage& image, int colourCount)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const auto index = std::find(colours, colours + colourCount, image.pixel(x, y)) - colours;
            row += index < colourCount ? digits[index] : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The picture that a file of `colourCount` colours draws.
std::vector<std::string> expectedDigits(int colourCount)
{
    std::vector<std::string> rows = picture;
    for (std::string& row : rows)
        for (char& digit : row)
            digit = digits[digits.find(digit) % colourCount];
    return rows;
}

class GoodBitmap : public ::testing::TestWithParam<GoodFile> {};

TEST_P(GoodBitmap, ShowsThePicture)
{
    const QImage image = readBitmap(corpusFile("good", GetParam().file));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(digitsOf(image, GetParam().colourCount), expectedDigits(GetParam().colourCount));
    EXPECT_EQ(readCorpusFileFromDisk("good", GetParam().file), image);
    testing::SlicedFile trickle(corpusFile("good", GetParam().file), 7);
    EXPECT_EQ(readBitmap(trickle), image);
}

const std::vector<GoodFile> goodFiles = {
    {"1bpp.bmp", 2},
    {"4bpp.bmp", 16},
    {"8bpp.bmp", 16},
    {"8bpp-palette-count-0.bmp", 16},
    {"rle4.bmp", 16},
    {"rle8.bmp", 16},
    {"rle4-runs-past-row-end.bmp", 16},
    {"rle8-runs-past-row-end.bmp", 16},
    {"16bpp-555.bmp", 16},
    {"16bpp-565-bitfields.bmp", 16},
    {"24bpp.bmp", 16},
    {"24bpp-top-down.bmp", 16},
    {"32bpp.bmp", 16},
    {"32bpp-bgr-bitfields.bmp", 16},
    {"core-header-4bpp.bmp", 16},
    {"header-52-16bpp-565-bitfields.bmp", 16},
    {"header-52-8bpp.bmp", 16},
    {"header-56-32bpp-bitfields-alpha.bmp", 16},
    {"header-108-8bpp.bmp", 16},
    {"header-124-32bpp-bitfields-alpha.bmp", 16},
};

INSTANTIATE_TEST_SUITE_P(Corpus, GoodBitmap, ::testing::ValuesIn(goodFiles),
    [](const auto& info) { return caseName(info.param.file); });

// Uncompressed rows are decoded by our own loop: every pixel as Qt's reader gives it, channels
// of 16 bits scaled as it scales them. (Qt misreads 52- and 56-byte headers, and leaves pixels
// that RLE codes skip unset: those files are checked against the picture above.)
class UncompressedBitmap : public ::testing::TestWithParam<GoodFile> {};

TEST_P(UncompressedBitmap, ShowsEveryPixelAsQtDecodesIt)
{
    const QByteArray file = corpusFile("good", GetParam().file);
    const QImage byQt = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(byQt.isNull());
    EXPECT_EQ(readBitmap(file), byQt);
}

INSTANTIATE_TEST_SUITE_P(Corpus, UncompressedBitmap, ::testing::ValuesIn([] {
    std::vector<GoodFile> files;
    for (const GoodFile& good : goodFiles) {
        const std::string name = good.file;
        if (name.find("rle") == std::string::npos && name.find("header-5") == std::string::npos)
            files.push_back(good);
    }
    return files;
}()), [](const auto& info) { return caseName(info.param.file); });

struct BadFile {
    const char* file;
    const char* message;
};

void PrintTo(const BadFile& row, std::ostream* out)
{
    *out << row.file << ": " << row.message;
}

class BadBitmap : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadBitmap, GivesTheMessageOfItsFault)
{
    const QByteArray bytes = corpusFile("bad", GetParam().file);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_THAT([&] { readBitmap(bytes); },
        ::testing::ThrowsMessage<Error>(::testing::StrEq(GetParam().message)));
    EXPECT_THAT([&] { readCorpusFileFromDisk("bad", GetParam().file); },
        ::testing::ThrowsMessage<Error>(::testing::StrEq(GetParam().message)));
    testing::SlicedFile trickle(bytes, 7);
    EXPECT_THAT([&] { readBitmap(trickle); }, ::testing::ThrowsMessage<Error>(::testing::StrEq(GetParam().message)));
}

const std::vector<BadFile> badFiles = {
    {"length-1.bmp", truncated},
    {"length-13.bmp", truncated},
    {"file-header-only.bmp", truncated},
    {"info-header-cut-short.bmp", truncated},
    {"masks-cut-short.bmp", truncated},
    {"truncated-pixel-data.bmp", truncated},
    {"pixel-offset-past-end.bmp", truncated},
    {"palette-count-0-table-past-end.bmp", truncated},
    {"rle8-without-end-of-bitmap.bmp", truncated},
    {"rle8-absolute-run-past-row-cut-short.bmp", truncated},
    {"text-file.bmp", invalid},
    {"unknown-header-size-41.bmp", invalid},
    {"width-0.bmp", invalid},
    {"height-0.bmp", invalid},
    {"negative-width.bmp", invalid},
    {"height-int-min.bmp", invalid},
    {"planes-0.bmp", invalid},
    {"planes-2.bmp", invalid},
    {"bit-depth-0.bmp", invalid},
    {"bit-depth-2.bmp", invalid},
    {"bit-depth-64.bmp", invalid},
    {"compression-jpeg.bmp", invalid},
    {"compression-rle8-at-24bpp.bmp", invalid},
    {"rle8-top-down.bmp", invalid},
    {"palette-count-257.bmp", invalid},
    {"palette-count-4294967295.bmp", invalid},
    {"palette-count-0-table-overlaps-pixels.bmp", invalid},
    {"zero-masks.bmp", invalid},
    {"all-ones-masks.bmp", invalid},
    {"non-contiguous-mask.bmp", invalid},
    {"overlapping-masks.bmp", invalid},
    {"mask-wider-than-8-bits.bmp", invalid},
    {"16bpp-mask-outside-pixel.bmp", invalid},
    {"huge-size-100000x100000.bmp", invalid},
    {"width-32768.bmp", invalid},
    {"32767x2049-over-pixel-bound.bmp", invalid},
    {"rle8-delta-past-row.bmp", invalid},
    {"rle8-delta-past-picture.bmp", invalid},
    {"rle8-run-past-picture.bmp", invalid},
};

INSTANTIATE_TEST_SUITE_P(Corpus, BadBitmap, ::testing::ValuesIn(badFiles),
    [](const auto& info) { return caseName(info.param.file); });

template <typename Row>
std::set<std::string> filesOf(const std::vector<Row>& rows)
{
    std::set<std::string> files;
    for (const Row& row : rows)
        files.insert(row.file);
    return files;
}

// The folders hold other kinds' files too.
std::set<std::string> filesIn(const QString& folder)
{
    std::set<std::string> files;
    for (const QString& name : QDir(corpusPath(folder)).entryList({QStringLiteral("*.bmp")}, QDir::Files))
        files.insert(name.toStdString());
    return files;
}

TEST(BitmapCorpus, EveryFileHasARow)
{
    EXPECT_EQ(filesIn("good"), filesOf(goodFiles));
    EXPECT_EQ(filesIn("bad"), filesOf(badFiles));
}

TEST(ReadBitmap, GivesANullImageForAnEmptyFile)
{
    EXPECT_TRUE(readBitmap(QByteArray()).isNull());
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    EXPECT_TRUE(readBitmap(empty).isNull());
}

// Pictures of several megabytes, whose rows and RLE codes straddle the slices a file is read in.
// A 24-bit bitmap as Qt writes it.
QByteArray manySlicesUncompressed()
{
    QImage picture(1999, 1001, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, ((x + y) / 64) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// An RLE8 bitmap of grey levels: each row absolute runs of 251 pixels (odd, so padded) between
// runs of one level, then an end of line; the end of the bitmap after the last.
QByteArray manySlicesRle8()
{
    constexpr qint32 width = 1999;
    constexpr qint32 height = 2001;
    QByteArray codes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int absolute = std::min(251, width - x);
            if (absolute >= 3) {
                codes.append('\0').append(char(absolute));
                for (int k = 0; k < absolute; ++k)
                    codes.append(char((x + k + y) & 0xFF));
                if (absolute % 2 != 0)
                    codes.append('\0');
            } else {
                codes.append(char(absolute)).append(char(y & 0xFF));
            }
            x += absolute;
            const int run = std::min(40, width - x);
            if (run > 0)
                codes.append(char(run)).append(char(255 - (y & 0xFF)));
            x += run;
        }
        codes.append("\0\0", 2);
    }
    codes.append("\0\1", 2);
    QByteArray greys;
    for (int level = 0; level < 256; ++level)
        greys.append(QByteArray(3, char(level))).append('\0');
    QByteArray header(14 + 40, '\0');
    char* at = header.data();
    const quint32 pixelsAt = quint32(header.size() + greys.size());
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(pixelsAt + quint32(codes.size()), at + 2);
    qToLittleEndian<quint32>(pixelsAt, at + 10);
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(width, at + 18);
    qToLittleEndian<qint32>(height, at + 22);
    qToLittleEndian<quint16>(1, at + 26);  // planes
    qToLittleEndian<quint16>(8, at + 28);
    qToLittleEndian<quint32>(1, at + 30);  // RLE8
    qToLittleEndian<quint32>(256, at + 46);
    return header + greys + codes;
}

struct ManySlices {
    const char* name;
    QByteArray (*file)();
};

const ManySlices manySlices[] = {{"Uncompressed", manySlicesUncompressed}, {"Rle8", manySlicesRle8}};

TEST(ReadBitmap, FromAFileGivesThePictureOfTheSameBytesInMemory)
{
    for (const ManySlices& kind : manySlices) {
        const QByteArray bytes = kind.file();
        ASSERT_GT(bytes.size(), 3 * 1024 * 1024) << kind.name;
        QBuffer file;
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        const QImage fromMemory = readBitmap(bytes);
        ASSERT_FALSE(fromMemory.isNull()) << kind.name;
        EXPECT_EQ(readBitmap(file), fromMemory) << kind.name;
        // A read of a few kilobytes ends inside a row or an RLE code.
        testing::SlicedFile trickle(bytes, 4093);
        EXPECT_EQ(readBitmap(trickle), fromMemory) << kind.name;
    }
}

// A file that gives fewer bytes than it measured when opened, as one cut short while it is read.
class ShrinkingFile : public QBuffer {
public:
    ShrinkingFile(const QByteArray& measured, qsizetype left) : measured_(measured.size())
    {
        setData(measured.left(left));
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return measured_; }

private:
    qint64 measured_;
};

TEST(ReadBitmap, AFileCutShortWhileItIsReadIsATruncatedOne)
{
    for (const ManySlices& kind : manySlices) {
        const QByteArray bytes = kind.file();
        ShrinkingFile file(bytes, bytes.size() / 2);
        EXPECT_THAT([&] { readBitmap(file); }, ::testing::ThrowsMessage<Error>(::testing::StrEq(truncated)))
            << kind.name;
    }
}

}  // namespace
}  // namespace brisolt
