#pragma once
// Loading a picture file: the kind is chosen by the name's extension alone, the content is
// checked by that kind's reader, and every failure is an Error with its exact message.
#include <QImage>
#include <QString>

namespace brisolt {

struct Picture {
    enum class Kind { Bitmap, Icon, Metafile };
    Kind kind = Kind::Bitmap;
    // A bitmap's pixels, null for the empty bitmap of a zero-length file; for the other kinds
    // what is shown of them, since their pixels are never read.
    QImage image;
};

// Icons are shown at the desktop's usual large icon size.
inline constexpr int iconSize = 32;

// The text after the name's last ".", unless a folder separator or ":" follows that dot.
QString pictureExtension(const QString& fileName);

// Throws Error: "Unknown picture file extension (.<ext>)", "Cannot open file <name>" (also for a
// name that leads to anything but a regular file: a folder, FIFO or device), or the kind's
// reader's own message.
Picture loadPictureFile(const QString& fileName);

// Also reads PNG, JPEG and GIF files (.png, .jpg, .jpeg, .gif) as bitmaps, through Qt's readers
// under the same size bound; the window opens only the kinds above. Throws Error: those of
// loadPictureFile, "<FORMAT> image is not valid" (PNG, JPEG, GIF) for a file Qt cannot read, and
// "Picture is too large (<w> x <h> pixels; ...)" for a header claiming more than the bound,
// before anything is decoded.
Picture loadPictureOrPhoto(const QString& fileName);

// Reads a whole file's content as a picture of the given kind; throws the reader's Error.
Picture readPicture(const QByteArray& bytes, Picture::Kind kind);

}  // namespace brisolt
