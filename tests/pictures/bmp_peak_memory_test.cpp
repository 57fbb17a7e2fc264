// Reading a bitmap of the largest picture costs no more memory than that picture's 32-bit
// pixels, the size bound of picture_limits.h, whatever its kind: a tiny RLE file that claims it,
// or plain rows of 1 or 8 bits, which no indexed copy may come between. Measured in a child
// process of its own (a death test), as the growth of its peak resident size while the file,
// already in memory or opened from disk, is read.
#include "pictures/bmp_reader.h"
#include "pictures/picture_file.h"
#include "pictures/picture_limits.h"
#include "tests/support/process_status.h"

#include <QFile>
#include <QTemporaryDir>

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace brisolt {
namespace {

constexpr qint64 kibibyte = 1024;
#ifdef __SANITIZE_ADDRESS__
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
constexpr qint64 mebibyte = 1024 * kibibyte;

constexpr int side = 8192;
static_assert(qint64(side) * side == largestPicturePixels);

// A bitmap of the largest picture with a 40-byte header, its colours, then its pixel data.
QByteArray largestPicture(quint16 bitsPerPixel, quint32 compression, const QByteArray& colourTable,
                          const QByteArray& pixels)
{
    QByteArray file(14 + 40, '\0');
    char* at = file.data();
    const quint32 pixelsAt = 14 + 40 + colourTable.size();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(pixelsAt + pixels.size(), at + 2);
    qToLittleEndian<quint32>(pixelsAt, at + 10);
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(side, at + 18);
    qToLittleEndian<qint32>(side, at + 22);
    qToLittleEndian<quint16>(1, at + 26);  // planes
    qToLittleEndian<quint16>(bitsPerPixel, at + 28);
    qToLittleEndian<quint32>(compression, at + 30);
    qToLittleEndian<quint32>(quint32(colourTable.size() / 4), at + 46);  // colours
    return file + colourTable + pixels;
}

const QByteArray blackAndWhite("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);

// 664 bytes: a row of 255 white pixels and an end of line, over and over, and the end of the
// bitmap. The rest shows colour 0.
QByteArray tinyRle8()
{
    QByteArray codes;
    for (int row = 0; row < 150; ++row)
        codes.append("\xFF\x01\x00\x00", 4);
    codes.append("\x00\x01", 2);
    return largestPicture(8, 1, blackAndWhite, codes);
}

// 64 MiB of rows, a byte a pixel, of 256 grey levels.
QByteArray plain8Bit()
{
    QByteArray greys;
    for (int level = 0; level < 256; ++level)
        greys.append(QByteArray(3, char(level))).append('\0');
    QByteArray pixels(qsizetype(side) * side, Qt::Uninitialized);
    for (qsizetype i = 0; i < pixels.size(); ++i)
        pixels[i] = char(i * 7);
    return largestPicture(8, 0, greys, pixels);
}

// 8 MiB of rows, a bit a pixel, in stripes.
QByteArray plain1Bit()
{
    return largestPicture(1, 0, blackAndWhite, QByteArray(qsizetype(side) * side / 8, '\x0F'));
}

// Lowers the peak resident size to the present one (Linux 4.0 and later).
bool resetPeakResidentSize()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.close();
    return clearRefs.good();
}

// The child's exit codes.
enum Outcome { withinBound = 0, overBound = 1, notMeasured = 2, notDecoded = 3 };

// read: reads the picture; the peak of the resident size it reaches is measured against its own.
template <typename Read>
Outcome readAndMeasure(Read read)
{
    if (!resetPeakResidentSize()) {
        std::cerr << "cannot reset the peak resident size through /proc/self/clear_refs\n";
        return notMeasured;
    }
    const qint64 before = testing::statusKiB("VmRSS:");
    const QImage image = read();
    const qint64 peak = testing::statusKiB("VmHWM:");
    if (image.width() * qint64(image.height()) != largestPicturePixels)
        return notDecoded;
    // Beside the picture only small things are allocated: the colours, the QImage's header.
    // Under AddressSanitizer, the loops that write the pixels also touch a byte of its shadow
    // memory for every 8 bytes.
    const qint64 pixelBytes = largestPicturePixels * 4;
    const qint64 allowed = (pixelBytes + (underAddressSanitizer ? pixelBytes / 8 : 0) + 8 * mebibyte) / kibibyte;
    std::cerr << "peak grew by " << peak - before << " KiB, at most " << allowed << " KiB allowed\n";
    return peak - before <= allowed ? withinBound : overBound;
}

struct LargestBitmap {
    const char* name;
    QByteArray (*file)();
};

void PrintTo(const LargestBitmap& bitmap, std::ostream* out)
{
    *out << bitmap.name;
}

class LargestBitmapFile : public ::testing::TestWithParam<LargestBitmap> {};

TEST_P(LargestBitmapFile, CostsNoMoreThanThePicture)
{
    const QByteArray file = GetParam().file();
    EXPECT_EXIT(std::exit(readAndMeasure([&] { return readBitmap(file); })), ::testing::ExitedWithCode(withinBound),
                "");
}

// Opened from disk, a bitmap's rows are read a slice at a time: the file's 64 MiB of rows are
// never in memory beside the picture.
TEST(LargestBitmapOnDisk, CostsNoMoreThanThePicture)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("largest.bmp"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(plain8Bit()), qint64(side) * side + 14 + 40 + 1024);
    }
    EXPECT_EXIT(std::exit(readAndMeasure([&] { return loadPictureFile(path).image; })),
                ::testing::ExitedWithCode(withinBound), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LargestBitmapFile,
                         ::testing::Values(LargestBitmap{"TinyRle8", tinyRle8}, LargestBitmap{"Plain8Bit", plain8Bit},
                                           LargestBitmap{"Plain1Bit", plain1Bit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
