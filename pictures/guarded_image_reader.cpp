#include "pictures/guarded_image_reader.h"

#include "pictures/picture_limits.h"

namespace brisolt {

GuardedImageReader::GuardedImageReader(const QByteArray& bytes, const char* format)
{
    buffer_.setData(bytes);
    buffer_.open(QIODevice::ReadOnly);
    reader_.setDevice(&buffer_);
    reader_.setFormat(format);
    reader_.setAutoDetectImageFormat(false);
    // Qt keeps one limit for every reader, in megabytes: the largest picture at 4 bytes a pixel.
    QImageReader::setAllocationLimit(int(largestPicturePixels * 4 / (1024 * 1024)));
}

bool beyondSizeBound(QSize size)
{
    return size.width() > largestPictureSide || size.height() > largestPictureSide
        || qint64(size.width()) * size.height() > largestPicturePixels;
}

}  // namespace brisolt
