#include "pictures/bmp_reader.h"

#include "base/errors.h"
#include "pictures/picture_limits.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <new>

namespace brisolt {
namespace {

constexpr qsizetype fileHeaderBytes = 14;
constexpr qsizetype pixelOffsetAt = 10;
constexpr qsizetype infoHeaderAt = fileHeaderBytes;
constexpr quint32 coreHeaderBytes = 12;
constexpr quint32 plainHeaderBytes = 40;
// Red, green and blue masks follow the 40-byte header's fields, in longer headers as in files
// whose 40-byte header is followed by them.
constexpr qsizetype masksAt = infoHeaderAt + plainHeaderBytes;
constexpr qsizetype masksBytes = 12;

enum Compression : quint32 { uncompressed = 0, rle8 = 1, rle4 = 2, bitFields = 3 };

[[noreturn]] void failTruncated()
{
    throw Error(streamReadError);
}

[[noreturn]] void failInvalid()
{
    throw Error("Bitmap image is not valid");
}

// The file's bytes as the reader asks for them: from memory, or from an open file a slice at a
// time, so that a large file is never whole in memory beside its picture.
class FileBytes {
public:
    explicit FileBytes(const QByteArray& bytes) : memory_(&bytes), size_(bytes.size()) {}
    explicit FileBytes(QIODevice& file) : file_(&file), size_(file.size() - file.pos()), start_(file.pos()) {}
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    qint64 size() const { return size_; }

    // The `count` bytes from `position`, which the caller has found inside the file; valid until
    // the next call. A file that gives fewer (it shrank since it was measured) is a truncated one.
    const uchar* at(qint64 position, qint64 count)
    {
        if (memory_)
            return reinterpret_cast<const uchar*>(memory_->constData()) + position;
        if (position < sliceAt_ || position + count > sliceAt_ + slice_.size())
            readSlice(position, count);
        return reinterpret_cast<const uchar*>(slice_.constData()) + (position - sliceAt_);
    }

private:
    // A megabyte at a time: a row is at most 128 KiB (32,767 pixels of 4 bytes).
    static constexpr qint64 sliceBytes = 1024 * 1024;

    void readSlice(qint64 position, qint64 count)
    {
        const qint64 wanted = std::min(std::max(count, sliceBytes), size_ - position);
        slice_.resize(qsizetype(wanted));
        // A device may give fewer bytes a read than asked for (a pipe, some network mounts):
        // the file ends only where a read gives none.
        qint64 read = 0;
        if (file_->seek(start_ + position)) {
            while (read < wanted) {
                const qint64 got = file_->read(slice_.data() + read, wanted - read);
                if (got <= 0)
                    break;
                read += got;
            }
        }
        if (read < count)
            failTruncated();
        slice_.resize(qsizetype(read));
        sliceAt_ = position;
    }

    const QByteArray* memory_ = nullptr;
    QIODevice* file_ = nullptr;
    const qint64 size_;
    const qint64 start_ = 0;
    QByteArray slice_;
    qint64 sliceAt_ = 0;
};

// Little-endian fields; the caller has made sure that their bytes are in the file.
quint16 u16(FileBytes& file, qint64 at)
{
    return qFromLittleEndian<quint16>(file.at(at, 2));
}

quint32 u32(FileBytes& file, qint64 at)
{
    return qFromLittleEndian<quint32>(file.at(at, 4));
}

qint32 i32(FileBytes& file, qint64 at)
{
    return qFromLittleEndian<qint32>(file.at(at, 4));
}

// The info header's fields as the file gives them.
struct InfoHeader {
    quint32 size = 0;
    qint64 width = 0;
    qint64 height = 0;  // negative for rows stored top-down
    quint32 planes = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = uncompressed;
    qint64 colourCount = 0;  // 0: as many as the depth can index
};

InfoHeader readInfoHeader(FileBytes& file)
{
    if (file.size() < infoHeaderAt + 4)
        failTruncated();
    InfoHeader header;
    header.size = u32(file, infoHeaderAt);
    if (header.size != coreHeaderBytes && header.size != plainHeaderBytes && header.size != 52
        && header.size != 56 && header.size != 108 && header.size != 124)
        failInvalid();
    if (file.size() < infoHeaderAt + header.size)
        failTruncated();
    if (header.size == coreHeaderBytes) {
        header.width = u16(file, 18);
        header.height = u16(file, 20);
        header.planes = u16(file, 22);
        header.bitsPerPixel = u16(file, 24);
        return header;
    }
    header.width = i32(file, 18);
    header.height = i32(file, 22);
    header.planes = u16(file, 26);
    header.bitsPerPixel = u16(file, 28);
    header.compression = u32(file, 30);
    header.colourCount = u32(file, 46);
    return header;
}

bool fitsDepth(const InfoHeader& header)
{
    const quint32 bits = header.bitsPerPixel;
    switch (header.compression) {
    case uncompressed:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // RLE codes move up the picture from its bottom row: they have no top-down form.
    case rle8:
        return bits == 8 && header.height > 0;
    case rle4:
        return bits == 4 && header.height > 0;
    case bitFields:
        return bits == 16 || bits == 32;
    }
    return false;
}

bool withinPictureBound(const InfoHeader& header)
{
    const qint64 rows = std::abs(header.height);
    return header.width <= largestPictureSide && rows <= largestPictureSide
        && header.width * rows <= largestPicturePixels;
}

qint64 largestColourCount(const InfoHeader& header)
{
    return header.bitsPerPixel <= 8 ? qint64(1) << header.bitsPerPixel : 256;
}

void checkInfoHeader(const InfoHeader& header)
{
    if (header.width <= 0 || header.height == 0 || !withinPictureBound(header) || header.planes != 1
        || !fitsDepth(header) || header.colourCount > largestColourCount(header))
        failInvalid();
}

// One run of at most 8 set bits inside the pixel: a channel is scaled to 8 bits by multiplying
// it (Channel below, as Qt's reader does), which would turn a wider channel black.
bool usableMask(quint32 mask, quint32 bitsPerPixel)
{
    if (mask == 0 || (bitsPerPixel == 16 && mask > 0xFFFF))
        return false;
    const quint32 run = mask >> std::countr_zero(mask);
    return run <= 0xFF && (run & (run + 1)) == 0;
}

void checkMasks(FileBytes& file, const InfoHeader& header)
{
    if (file.size() < masksAt + masksBytes)
        failTruncated();
    const quint32 red = u32(file, masksAt);
    const quint32 green = u32(file, masksAt + 4);
    const quint32 blue = u32(file, masksAt + 8);
    if (!usableMask(red, header.bitsPerPixel) || !usableMask(green, header.bitsPerPixel)
        || !usableMask(blue, header.bitsPerPixel) || (red & green) != 0 || (red & blue) != 0
        || (green & blue) != 0)
        failInvalid();
}

// Where the parts of a checked file lie.
struct Layout {
    InfoHeader header;
    qint64 rows = 0;
    qsizetype tableAt = 0;
    int entryBytes = 4;     // blue, green, red and, past the core header, one unused byte
    qint64 colourCount = 0;  // read at 8 bits per pixel or fewer; deeper pixels hold their colour
    qsizetype pixelsAt = 0;
};

Layout locateParts(FileBytes& file, const InfoHeader& header)
{
    Layout layout;
    layout.header = header;
    layout.rows = std::abs(header.height);
    const bool masksFollowHeader = header.size == plainHeaderBytes && header.compression == bitFields;
    layout.tableAt = infoHeaderAt + header.size + (masksFollowHeader ? masksBytes : 0);
    layout.entryBytes = header.size == coreHeaderBytes ? 3 : 4;
    if (header.bitsPerPixel <= 8)
        layout.colourCount = header.colourCount != 0 ? header.colourCount : largestColourCount(header);
    const qint64 tableEnd = layout.tableAt + layout.colourCount * layout.entryBytes;
    if (tableEnd > file.size())
        failTruncated();
    // An offset past the end of the file is found by the pixel readers.
    layout.pixelsAt = u32(file, pixelOffsetAt);
    if (layout.pixelsAt < tableEnd)
        failInvalid();
    return layout;
}

Layout checkHeaders(FileBytes& file)
{
    if (file.size() < fileHeaderBytes)
        failTruncated();
    const uchar* signature = file.at(0, 2);
    if (signature[0] != 'B' || signature[1] != 'M')
        failInvalid();
    const InfoHeader header = readInfoHeader(file);
    checkInfoHeader(header);
    if (header.compression == bitFields)
        checkMasks(file, header);
    return locateParts(file, header);
}

// Rows are padded to a multiple of 4 bytes.
void checkUncompressedRows(const FileBytes& file, const Layout& layout)
{
    const qint64 rowBytes = (layout.header.width * layout.header.bitsPerPixel + 31) / 32 * 4;
    if (layout.pixelsAt + rowBytes * layout.rows > file.size())
        failTruncated();
}

// The colour of every index a pixel can hold. An index past the colour table shows black, as
// Qt shows it in the pictures it decodes.
std::array<QRgb, 256> coloursByIndex(FileBytes& file, const Layout& layout)
{
    std::array<QRgb, 256> colours;
    colours.fill(qRgb(0, 0, 0));
    for (qint64 i = 0; i < layout.colourCount; ++i) {
        const uchar* entry = file.at(layout.tableAt + i * layout.entryBytes, layout.entryBytes);
        colours[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    return colours;
}

// RLE data read byte by byte; running out of them is a truncated file.
class RleData {
public:
    RleData(FileBytes& file, qint64 at) : file_(file), at_(at) {}

    quint8 next() { return *take(1); }

    // The next `count` bytes, which are then passed over; valid until the next call.
    const uchar* take(qint64 count)
    {
        if (file_.size() - at_ < count)
            failTruncated();
        at_ += count;
        return file_.at(at_ - count, count);
    }

private:
    FileBytes& file_;
    qint64 at_;
};

// At 4 bits per pixel, a byte holds two pixels, the first in its high half.
quint8 pixelOf(quint8 byte, qint64 k, bool fourBits)
{
    if (!fourBits)
        return byte;
    return k % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Decodes RLE4 or RLE8 data ourselves: Qt 6.4 leaves the pixels that the codes skip
// uninitialised. Codes are a run (count, pixels) or, after a 0, end of line (0), end of bitmap
// (1), delta (2, right, up) or an absolute run (count 3 or more, its pixels padded to 16 bits).
// The colours go straight into the 32-bit picture: an indexed copy on the way would cost a
// quarter more than the size bound allows for the largest picture.
QImage decodeRle(FileBytes& file, const Layout& layout)
{
    const qint64 width = layout.header.width;
    const qint64 rows = layout.rows;
    const bool fourBits = layout.header.compression == rle4;
    const std::array<QRgb, 256> colours = coloursByIndex(file, layout);
    QImage image(int(width), int(rows), QImage::Format_RGB32);
    // QImage gives a null image when the memory runs out.
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(colours[0]);

    qint64 x = 0;
    qint64 y = 0;  // counted from the bottom row
    // Writers that pad each row inside the RLE data (ImageMagick does) send runs past the row's
    // end. As the common readers do, what lies beyond it is dropped, and the position stays at
    // the row's end.
    const auto draw = [&](qint64 count, auto indexAt) {
        if (y >= rows)
            failInvalid();
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(int(rows - 1 - y)));
        const qint64 shown = std::min(count, width - x);
        for (qint64 k = 0; k < shown; ++k)
            row[x + k] = colours[indexAt(k)];
        x += shown;
    };
    RleData data(file, layout.pixelsAt);
    for (;;) {
        const quint8 count = data.next();
        const quint8 code = data.next();
        if (count != 0) {
            draw(count, [&](qint64 k) { return pixelOf(code, k, fourBits); });
            continue;
        }
        switch (code) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1:
            return image;
        case 2:
            x += data.next();
            y += data.next();
            if (x > width || y >= rows)
                failInvalid();
            break;
        default: {
            // The absolute run's bytes are passed over whole, however much of it is shown.
            const qint64 bytes = fourBits ? (code + 1) / 2 : code;
            const uchar* run = data.take(bytes + bytes % 2);
            draw(code, [&](qint64 k) { return pixelOf(run[fourBits ? k / 2 : k], k, fourBits); });
        }
        }
    }
}

// A channel of a pixel of 16 or 32 bits: its bits under the mask, scaled to 8 bits by
// multiplying, as Qt's reader scales them (five bits give 0 to 248).
struct Channel {
    explicit Channel(quint32 mask) : mask(mask), shift(std::countr_zero(mask)), scale(256 / ((mask >> shift) + 1)) {}
    int of(quint32 pixel) const { return int(((pixel & mask) >> shift) * scale); }
    quint32 mask;
    int shift;
    quint32 scale;
};

// The masks of a pixel of 16 or 32 bits: the file's bit fields, or the fixed ones of its depth
// (5-5-5 in 16 bits, 8-8-8 in the low 24 of 32). Other depths use none.
std::array<Channel, 3> channelsOf(FileBytes& file, const Layout& layout)
{
    if (layout.header.compression == bitFields)
        return {Channel(u32(file, masksAt)), Channel(u32(file, masksAt + 4)), Channel(u32(file, masksAt + 8))};
    if (layout.header.bitsPerPixel == 16)
        return {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
    return {Channel(0x00FF0000), Channel(0x0000FF00), Channel(0x000000FF)};
}

// Decodes uncompressed and bit-field rows straight into the 32-bit picture, a row at a time:
// an indexed copy on the way (Qt's decode) would cost a quarter more than the size bound
// allows for the largest picture.
QImage decodeUncompressed(FileBytes& file, const Layout& layout)
{
    checkUncompressedRows(file, layout);
    const int width = int(layout.header.width);
    const int rows = int(layout.rows);
    const int bits = int(layout.header.bitsPerPixel);
    const qint64 rowBytes = (qint64(width) * bits + 31) / 32 * 4;
    const bool bottomUp = layout.header.height > 0;
    QImage image(width, rows, QImage::Format_RGB32);
    // QImage gives a null image when the memory runs out.
    if (image.isNull())
        throw std::bad_alloc();

    const std::array<QRgb, 256> colours = coloursByIndex(file, layout);
    const std::array<Channel, 3> channels = channelsOf(file, layout);
    for (int fileRow = 0; fileRow < rows; ++fileRow) {
        const uchar* in = file.at(layout.pixelsAt + fileRow * rowBytes, rowBytes);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(bottomUp ? rows - 1 - fileRow : fileRow));
        switch (bits) {
        case 1:
            for (int x = 0; x < width; ++x)
                out[x] = colours[(in[x / 8] >> (7 - x % 8)) & 1];
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                out[x] = colours[pixelOf(in[x / 2], x, true)];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = colours[in[x]];
            break;
        case 24:
            for (int x = 0; x < width; ++x, in += 3)
                out[x] = qRgb(in[2], in[1], in[0]);
            break;
        default: {  // 16 or 32 bits
            const int bytes = bits / 8;
            for (int x = 0; x < width; ++x, in += bytes) {
                const quint32 pixel = bytes == 2 ? qFromLittleEndian<quint16>(in) : qFromLittleEndian<quint32>(in);
                out[x] = qRgb(channels[0].of(pixel), channels[1].of(pixel), channels[2].of(pixel));
            }
        }
        }
    }
    return image;
}

QImage readBitmap(FileBytes& file)
{
    if (file.size() == 0)
        return {};
    const Layout layout = checkHeaders(file);
    const quint32 compression = layout.header.compression;
    if (compression == rle4 || compression == rle8)
        return decodeRle(file, layout);
    return decodeUncompressed(file, layout);
}

}  // namespace

QImage readBitmap(const QByteArray& file)
{
    FileBytes bytes(file);
    return readBitmap(bytes);
}

QImage readBitmap(QIODevice& file)
{
    FileBytes bytes(file);
    return readBitmap(bytes);
}

}  // namespace brisolt
