#pragma once
// Qt's image readers, held to what the picture loaders promise: the format is the one the
// caller names (never guessed from the content), and nothing larger than the size bound of
// picture_limits.h is allocated.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace brisolt {

class GuardedImageReader {
public:
    // format: Qt's name of the format, such as "bmp", "ico" or "png".
    GuardedImageReader(const QByteArray& bytes, const char* format);
    GuardedImageReader(const GuardedImageReader&) = delete;
    GuardedImageReader& operator=(const GuardedImageReader&) = delete;

    QImageReader& reader() { return reader_; }

private:
    QBuffer buffer_;
    QImageReader reader_;
};

// True for a size beyond the bound of picture_limits.h. Formats whose header we do not check
// ourselves are asked for their size (QImageReader::size(), which decodes nothing) and refused
// by this before they are read.
bool beyondSizeBound(QSize size);

}  // namespace brisolt
