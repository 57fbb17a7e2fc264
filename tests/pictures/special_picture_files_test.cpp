// Names that lead to something other than a regular file: the loaders refuse them at once with
// "Cannot open file", where reading would block for ever (a FIFO) or never end (/dev/zero).
// The loads run on the test thread: a loader that blocked would hang the test.
#include "base/errors.h"
#include "pictures/picture_file.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

namespace brisolt {
namespace {

// Makes the entry `name` in `folder`; false if the system would not.
using MakeEntry = std::function<bool(const QDir& folder, const QString& name)>;

bool makeFifo(const QDir& folder, const QString& name)
{
    return ::mkfifo(QFile::encodeName(folder.filePath(name)).constData(), 0600) == 0;
}

bool linkToDevZero(const QDir& folder, const QString& name)
{
    return QFile::link(QStringLiteral("/dev/zero"), folder.filePath(name));
}

bool makeFolder(const QDir& folder, const QString& name)
{
    return folder.mkdir(name);
}

struct SpecialFile {
    const char* name;
    MakeEntry make;
    const char* file;
    std::function<Picture(const QString&)> load;
};

std::string outcome(const SpecialFile& row, const QString& path)
{
    try {
        row.load(path);
    } catch (const Error& e) {
        return e.what();
    }
    return "loaded";
}

class SpecialPictureFile : public ::testing::TestWithParam<SpecialFile> {};

TEST_P(SpecialPictureFile, CannotBeOpened)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    const QString name = QString::fromUtf8(GetParam().file);
    ASSERT_TRUE(GetParam().make(folder, name));
    const QString path = folder.filePath(name);
    EXPECT_EQ(outcome(GetParam(), path), "Cannot open file " + path.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Entries, SpecialPictureFile, ::testing::Values(
    SpecialFile{"FifoBitmap", makeFifo, "x.bmp", loadPictureFile},
    SpecialFile{"FifoIcon", makeFifo, "x.ico", loadPictureFile},
    SpecialFile{"FifoWindowsMetafile", makeFifo, "x.wmf", loadPictureFile},
    SpecialFile{"FifoEnhancedMetafile", makeFifo, "x.emf", loadPictureFile},
    SpecialFile{"FifoPhotoForTheConverter", makeFifo, "x.png", loadPictureOrPhoto},
    SpecialFile{"DevZeroBitmap", linkToDevZero, "x.bmp", loadPictureFile},
    SpecialFile{"DevZeroMetafile", linkToDevZero, "x.wmf", loadPictureFile},
    SpecialFile{"DevZeroPhotoForTheConverter", linkToDevZero, "x.jpg", loadPictureOrPhoto},
    SpecialFile{"FolderBitmap", makeFolder, "x.bmp", loadPictureFile},
    SpecialFile{"FolderIcon", makeFolder, "x.ico", loadPictureFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkedPictureFile, ToARegularBitmapStillOpens)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath("real.bmp"), "BMP"));
    ASSERT_TRUE(QFile::link(folder.filePath("real.bmp"), folder.filePath("x.bmp")));

    const Picture loaded = loadPictureFile(folder.filePath("x.bmp"));
    EXPECT_EQ(loaded.image.size(), QSize(7, 3));
    EXPECT_EQ(loaded.image.pixelColor(0, 0), QColor(Qt::red));
}

}  // namespace
}  // namespace brisolt
