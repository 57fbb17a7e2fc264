#pragma once
// A metafile's headers: which kind it is, its stored size and frame, and where each of its
// records lies, every record's size checked against the file.
#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <cstdint>
#include <vector>

namespace brisolt::metafile {

enum class Kind { Wmf, Emf };

struct Record {
    std::int64_t offset;  // from the start of the file, header of the record included
    std::int64_t size;    // in bytes
};

struct Header {
    Kind kind = Kind::Wmf;
    // Empty for a plain WMF, whose size only its records tell.
    QSize size;
    std::vector<Record> records;
    // WMF: the window the records start with (logical units), or, with no window extent, the
    // box of the picture in logical units after the window origin; a plain WMF's is set from
    // its records.
    // EMF: the picture's frame in pixels of the device it was made on.
    QRectF frame;
    bool frameIsWindow = false;  // WMF: frame is a window, later replaced by the records' own
    QSizeF devicePixelsPerMillimetre;  // EMF: of the device it was made on
};

// The kind is told by the content (an EMF header record, a placeable WMF header, or a plain
// WMF header), not by the extension. Refuses a file whose headers or record sizes it cannot
// accept, or with too many records.
Header readHeader(const QByteArray& file);

// The size of a picture in pixels, each side rounded to the nearest pixel and at least 1.
// Refuses a side of 0 or a size beyond the bounds of picture_limits.h.
QSize pictureSize(double width, double height);

}  // namespace brisolt::metafile
