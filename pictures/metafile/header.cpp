/*
 * Recognises the kind of metafile, checks its header and lists where its records lie, without
 * decoding any drawing. readHeader looks at the first four bytes and hands the file to the EMF or
 * the WMF reader. Both work out the size and frame as far as the header gives them, then step from
 * record to record by the stored sizes until an end record or the end of the file. The end record
 * is not listed, and whatever follows it is ignored. A failed check goes to refuse(), so a
 * returned Header has passed them all.
 */
#include "pictures/metafile/header.h"

#include "pictures/metafile/byte_reader.h"
#include "pictures/metafile/limits.h"
#include "pictures/metafile/record_types.h"
#include "pictures/picture_limits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brisolt::metafile {

namespace {

// One side of the picture in pixels, or a refusal when it is 0 or beyond the bound.
int pictureSide(double pixels)
{
    // Written as a negation so that NaN is refused too. The upper bound is the largest side plus a
    // half, the first value that would round to one pixel too many. Checking before the conversion
    // also keeps the number within the range of int.
    if (!(pixels > 0) || pixels >= double(largestPictureSide) + 0.5)
        refuse();
    return std::max(1, int(std::lround(pixels)));
}

// A placeable header of 22 bytes may come before the ordinary one of 18. Without it, size and
// frame stay empty here, and Metafile::read fills them in after its survey of the records.
Header readWmfHeader(const Fields& file)
{
    Header result;
    result.kind = Kind::Wmf;
    std::int64_t at = 0;
    if (file.has(0, 4) && file.u32(0) == wmf::placeableKey) {
        // Key, handle, bounding box, units per inch, reserved, then a checksum that is the
        // exclusive or of the ten 16-bit words before it.
        std::uint16_t checksum = 0;
        for (int word = 0; word < 10; ++word)
            checksum ^= file.u16(2 * word);
        if (checksum != file.u16(20))
            refuse();
        const std::uint16_t unitsPerInch = file.u16(14);
        // The size is divided by this below.
        if (unitsPerInch == 0)
            refuse();
        const QRectF box(QPointF(file.i16(6), file.i16(8)), QPointF(file.i16(10), file.i16(12)));
        // Converts to pixels at 96 per inch: a box 2880 units wide at 1440 units per inch is 2
        // inches, so 192 pixels. The box may have its edges swapped, so the size takes absolute
        // values while the frame keeps the signs.
        result.size = pictureSize(std::abs(box.width()) * 96 / unitsPerInch,
                                  std::abs(box.height()) * 96 / unitsPerInch);
        result.frame = box;
        result.frameIsWindow = true;
        at = 22;
    }
    // Type (in memory or on disk), header size in 16-bit words, version; then the file's size,
    // the object count and the largest record, which the records themselves make plain.
    const std::uint16_t type = file.u16(at);
    if ((type != 1 && type != 2) || file.u16(at + 2) != 9
        || (file.u16(at + 4) != 0x0100 && file.u16(at + 4) != 0x0300))
        refuse();
    // Makes sure all 18 bytes are there, since only the first six have been read.
    file.bytes(at, 18);
    at += 18;
    while (at < file.size()) {
        const std::uint32_t words = file.u32(at);
        const std::uint16_t function = file.u16(at + 4);
        // A record's size counts 16-bit words and includes its own 6-byte start, hence the minimum
        // of 3, which also keeps the loop moving forward. The doubling is done in 64 bits so that
        // it cannot wrap.
        const std::int64_t bytes = std::int64_t(words) * 2;
        if (words < 3 || bytes > file.size() - at)
            refuse();
        if (function == wmf::eof)
            break;
        if (std::int64_t(result.records.size()) >= largestRecordCount)
            refuse();
        result.records.push_back({at, bytes});
        at += bytes;
    }
    return result;
}

Header readEmfHeader(const Fields& file)
{
    Header result;
    result.kind = Kind::Emf;
    const std::uint32_t headerSize = file.u32(4);
    if (headerSize < emf::smallestHeader || headerSize % 4 != 0 || headerSize > file.size()
        || file.u32(40) != emf::signature)
        refuse();
    // Confines the reads below to the header's stated size, so that none of them strays into the
    // first record.
    const Fields header(file.bytes(0, headerSize), headerSize);
    const auto box = [&header](std::int64_t at) {
        // Widened to 64 bits, because the difference of two 32-bit edges may not fit in 32.
        return std::array<std::int64_t, 4>{header.i32(at), header.i32(at + 4), header.i32(at + 8),
                                           header.i32(at + 12)};
    };
    const auto [boundsLeft, boundsTop, boundsRight, boundsBottom] = box(8);
    const auto [frameLeft, frameTop, frameRight, frameBottom] = box(24);
    // The device the picture was made on, in pixels and in millimetres.
    const double devicePixelsX = header.i32(72), devicePixelsY = header.i32(76);
    const double deviceMillimetresX = header.i32(80), deviceMillimetresY = header.i32(84);
    constexpr double pixelsPerMillimetreAt96 = 96 / 25.4;
    // 96 dots per inch stands in when the device's sizes are not all positive, so the divisions
    // below never meet a zero.
    result.devicePixelsPerMillimetre = QSizeF(pixelsPerMillimetreAt96, pixelsPerMillimetreAt96);
    if (devicePixelsX > 0 && devicePixelsY > 0 && deviceMillimetresX > 0 && deviceMillimetresY > 0)
        result.devicePixelsPerMillimetre = QSizeF(devicePixelsX / deviceMillimetresX,
                                                  devicePixelsY / deviceMillimetresY);

    if (frameRight > frameLeft && frameBottom > frameTop) {
        // Hundredths of a millimetre.
        result.size = pictureSize(double(frameRight - frameLeft) * pixelsPerMillimetreAt96 / 100,
                                  double(frameBottom - frameTop) * pixelsPerMillimetreAt96 / 100);
        // The size is in pixels at 96 per inch, but the frame is in device pixels. For a device of
        // 1920 pixels over 480 mm, which is 4 to a millimetre, a frame from 0 to 2540 gives a size
        // of 96 and a right edge of 101.6.
        const double sx = result.devicePixelsPerMillimetre.width() / 100;
        const double sy = result.devicePixelsPerMillimetre.height() / 100;
        result.frame = QRectF(QPointF(frameLeft * sx, frameTop * sy), QPointF(frameRight * sx, frameBottom * sy));
    } else if (boundsRight >= boundsLeft && boundsBottom >= boundsTop) {
        // Device pixels, both edges included.
        const double width = double(boundsRight - boundsLeft + 1);
        const double height = double(boundsBottom - boundsTop + 1);
        const QSizeF deviceResolution = result.devicePixelsPerMillimetre;
        result.size = pictureSize(width * pixelsPerMillimetreAt96 / deviceResolution.width(),
                                  height * pixelsPerMillimetreAt96 / deviceResolution.height());
        result.frame = QRectF(double(boundsLeft), double(boundsTop), width, height);
    } else {
        refuse();
    }

    std::int64_t at = headerSize;
    while (at < file.size()) {
        const std::uint32_t type = file.u32(at);
        const std::uint32_t size = file.u32(at + 4);
        // The size includes the 8 bytes of type and size, so a smaller one is refused; this also
        // rules out a step of 0.
        if (size < 8 || size % 4 != 0 || size > file.size() - at)
            refuse();
        if (type == emf::eof)
            break;
        if (std::int64_t(result.records.size()) >= largestRecordCount)
            refuse();
        result.records.push_back({at, size});
        at += size;
    }
    return result;
}

}  // namespace

Header readHeader(const QByteArray& file)
{
    const Fields whole(file.constData(), file.size());
    if (whole.has(0, 4) && whole.u32(0) == emf::header)
        return readEmfHeader(whole);
    return readWmfHeader(whole);
}

QSize pictureSize(double width, double height)
{
    // Each side is bounded first, then their product, taken in 64 bits.
    const QSize size(pictureSide(width), pictureSide(height));
    if (std::int64_t(size.width()) * size.height() > largestPicturePixels)
        refuse();
    return size;
}

}  // namespace brisolt::metafile
