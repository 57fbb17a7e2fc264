#include "pictures/picture_file.h"

#include "base/errors.h"
#include "pictures/bmp_reader.h"
#include "pictures/guarded_image_reader.h"
#include "pictures/metafile/metafile.h"
#include "pictures/picture_limits.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisolt {
namespace {

// No file of any kind is read whole beyond this: a bitmap at the size bound needs less.
constexpr qint64 largestFileBytes = 512LL * 1024 * 1024;

std::optional<Picture::Kind> kindOf(const QString& extension)
{
    const QString lower = extension.toLower();
    if (lower == u"bmp")
        return Picture::Kind::Bitmap;
    if (lower == u"ico")
        return Picture::Kind::Icon;
    if (lower == u"wmf" || lower == u"emf")
        return Picture::Kind::Metafile;
    return std::nullopt;
}

// Qt's reader of a photo format the converter reads besides the window's kinds, or nothing.
QByteArray photoFormatOf(const QString& extension)
{
    const QString lower = extension.toLower();
    if (lower == u"png" || lower == u"gif")
        return lower.toLatin1();
    if (lower == u"jpg" || lower == u"jpeg")
        return "jpeg";
    return {};
}

QString invalidMessage(Picture::Kind kind)
{
    switch (kind) {
    case Picture::Kind::Bitmap:
        return QStringLiteral("Bitmap image is not valid");
    case Picture::Kind::Icon:
        return QStringLiteral("Icon image is not valid");
    case Picture::Kind::Metafile:
        break;
    }
    return QStringLiteral("Metafile is not valid");
}

[[noreturn]] void fail(const QString& message)
{
    throw Error(message.toStdString());
}

// Only a regular file is read: a device such as /dev/zero never ends, and a FIFO with no writer
// would block the window for good. The file is opened without blocking and then looked at
// through its descriptor, so nothing can take its place between the check and the read.
// tooLarge: the message for a file beyond the largest one read.
std::unique_ptr<QFile> openRegularFile(const QString& fileName, const QString& tooLarge)
{
    const auto cannotOpen = [&] { fail(QStringLiteral("Cannot open file %1").arg(fileName)); };
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        cannotOpen();
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        cannotOpen();
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        cannotOpen();
    }
    if (file->size() > largestFileBytes)
        fail(tooLarge);
    return file;
}

QByteArray readWholeFile(const QString& fileName, const QString& tooLarge)
{
    const std::unique_ptr<QFile> file = openRegularFile(fileName, tooLarge);
    QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        fail(QString::fromLatin1(streamReadError));
    return bytes;
}

// The image of an icon file nearest the icon size, scaled to it.
QImage readIcon(const QByteArray& bytes)
{
    GuardedImageReader guarded(bytes, "ico");
    QImageReader& reader = guarded.reader();
    QImage best;
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        const auto distance = [](const QImage& i) { return std::abs(i.width() - iconSize) + std::abs(i.height() - iconSize); };
        if (best.isNull() || distance(image) < distance(best))
            best = image;
    } while (reader.jumpToNextImage());
    if (best.isNull())
        fail(QStringLiteral("Icon image is not valid"));
    if (best.size() != QSize(iconSize, iconSize))
        best = best.scaled(iconSize, iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return best.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage drawMetafile(const QByteArray& bytes)
{
    const Metafile metafile = Metafile::read(bytes);
    QImage image(metafile.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    metafile.draw(painter, QRectF(QPointF(0, 0), QSizeF(metafile.size())));
    return image;
}

}  // namespace

QString pictureExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString after = fileName.mid(dot + 1);
    // "/" is this platform's folder separator, as "\" is elsewhere.
    if (after.contains(u'\\') || after.contains(u':') || after.contains(u'/'))
        return {};
    return after;
}

Picture loadPictureFile(const QString& fileName)
{
    const QString extension = pictureExtension(fileName);
    const std::optional<Picture::Kind> kind = kindOf(extension);
    if (!kind)
        fail(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));

    // A bitmap is read a slice at a time: its rows go straight into the picture.
    if (*kind == Picture::Kind::Bitmap)
        return {*kind, readBitmap(*openRegularFile(fileName, invalidMessage(*kind)))};
    return readPicture(readWholeFile(fileName, invalidMessage(*kind)), *kind);
}

Picture loadPictureOrPhoto(const QString& fileName)
{
    const QByteArray format = photoFormatOf(pictureExtension(fileName));
    if (format.isEmpty())
        return loadPictureFile(fileName);

    const QString invalid = QStringLiteral("%1 image is not valid").arg(QString::fromLatin1(format.toUpper()));
    const QByteArray bytes = readWholeFile(fileName, invalid);
    GuardedImageReader guarded(bytes, format.constData());
    // canRead() checks the signature itself; the decoders' libraries would also complain on
    // stderr.
    if (!guarded.reader().canRead())
        fail(invalid);
    const QSize size = guarded.reader().size();
    if (!size.isValid())
        fail(invalid);
    if (beyondSizeBound(size)) {
        fail(QStringLiteral("Picture is too large (%1 x %2 pixels; at most %3 on a side and %4 in all)")
                 .arg(size.width())
                 .arg(size.height())
                 .arg(largestPictureSide)
                 .arg(largestPicturePixels));
    }
    const QImage image = guarded.reader().read();
    if (image.isNull())
        fail(invalid);
    return {Picture::Kind::Bitmap, image.convertToFormat(QImage::Format_RGB32)};
}

Picture readPicture(const QByteArray& bytes, Picture::Kind kind)
{
    switch (kind) {
    case Picture::Kind::Bitmap:
        return {kind, readBitmap(bytes)};
    case Picture::Kind::Icon:
        return {kind, readIcon(bytes)};
    case Picture::Kind::Metafile:
        break;
    }
    return {kind, drawMetafile(bytes)};
}

}  // namespace brisolt
