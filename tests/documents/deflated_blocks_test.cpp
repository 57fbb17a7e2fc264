// A stream deflated in blocks on threads of their own: it inflates back to the stream, whatever
// pieces its source gives it in, with the stream's own CRC and size; within one block it is the
// bytes zlib gives for the whole; a source's failure comes through; and a zip package holding
// such an entry reads back whole.
#include "documents/deflated_blocks.h"
#include "documents/zip_package.h"
#include "tests/support/odt_reading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace brisolt {
namespace {

constexpr qsizetype mebibyte = 1024 * 1024;

// Markup repeated with small changes, as a render's XML is.
QByteArray markup(qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size + 64);
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "<text:span text:style-name=\"C" + QByteArray::number(i * 7919 % 4099) + "\">Ж</text:span>";
    bytes.truncate(size);
    return bytes;
}

// Gives the stream in pieces of `piece` bytes.
DeflatedBlocks::Source sourceOf(const QByteArray& stream, std::size_t piece)
{
    return [stream, piece, at = qsizetype(0)](char* into, std::size_t size) mutable {
        const std::size_t given = std::min({piece, size, std::size_t(stream.size() - at)});
        std::memcpy(into, stream.constData() + at, given);
        at += qsizetype(given);
        return given;
    };
}

QByteArray readAll(DeflatedBlocks& blocks)
{
    QByteArray deflated;
    char buffer[8192];
    while (const std::size_t read = blocks.read(buffer, sizeof buffer))
        deflated.append(buffer, qsizetype(read));
    return deflated;
}

QByteArray inflated(const QByteArray& deflated, qsizetype size)
{
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    QByteArray bytes(size + 1, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
    stream.avail_in = uInt(deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = uInt(bytes.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << "the stream must end where its last block does";
    EXPECT_EQ(stream.avail_in, 0u);
    bytes.truncate(qsizetype(stream.total_out));
    inflateEnd(&stream);
    return bytes;
}

TEST(DeflatedBlocks, InflateBackToTheStreamWithItsOwnSumAndSize)
{
    // Empty, within a block, a whole number of blocks, and several blocks and a part.
    for (const qsizetype size : {qsizetype(0), qsizetype(5000), mebibyte, 3 * mebibyte + 12345}) {
        SCOPED_TRACE(size);
        const QByteArray stream = markup(size);
        DeflatedBlocks whole(sourceOf(stream, std::size_t(stream.size()) + 1), 1);
        const QByteArray deflated = readAll(whole);
        EXPECT_EQ(inflated(deflated, size), stream);
        EXPECT_EQ(whole.size(), std::uint64_t(size));
        EXPECT_EQ(whole.crc(), crc32(0, reinterpret_cast<const Bytef*>(stream.constData()), uInt(stream.size())));
        EXPECT_LT(deflated.size(), size / 4 + 64) << "each block takes the last one's end as its dictionary";

        // Blocks are cut where the stream is, not where the source's pieces end.
        DeflatedBlocks inPieces(sourceOf(stream, 7777), 1);
        EXPECT_TRUE(readAll(inPieces) == deflated);
    }
}

TEST(DeflatedBlocks, WithinOneBlockAreTheBytesOfOneDeflate)
{
    const QByteArray stream = markup(200000);
    DeflatedBlocks blocks(sourceOf(stream, 4096), 1);
    z_stream zlib{};
    ASSERT_EQ(deflateInit2(&zlib, 1, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray expected(qsizetype(deflateBound(&zlib, uLong(stream.size()))), Qt::Uninitialized);
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    zlib.avail_in = uInt(stream.size());
    zlib.next_out = reinterpret_cast<Bytef*>(expected.data());
    zlib.avail_out = uInt(expected.size());
    ASSERT_EQ(deflate(&zlib, Z_FINISH), Z_STREAM_END);
    expected.truncate(qsizetype(zlib.total_out));
    deflateEnd(&zlib);
    EXPECT_TRUE(readAll(blocks) == expected);
}

TEST(DeflatedBlocks, TheSourcesFailureComesThrough)
{
    const QByteArray stream = markup(2 * mebibyte);
    DeflatedBlocks blocks(
        [given = sourceOf(stream, 65536), at = std::size_t(0)](char* into, std::size_t size) mutable -> std::size_t {
            if (at >= std::size_t(2 * mebibyte) - 100000)
                throw std::runtime_error("the producer failed");
            const std::size_t read = given(into, size);
            at += read;
            return read;
        },
        1);
    EXPECT_THROW(readAll(blocks), std::runtime_error);
}

TEST(DeflatedBlocks, AZipEntryOfManyBlocksReadsBackWhole)
{
    const QByteArray stream = markup(5 * mebibyte / 2);
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("package.zip");
    {
        ZipPackage package(path, "cannot write");
        package.addCompressed("content.xml", [&stream](const ByteSink& sink) {
            for (qsizetype at = 0; at < stream.size(); at += 100000)
                sink(QByteArrayView(stream).sliced(at, std::min(qsizetype(100000), stream.size() - at)));
        });
        package.write();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const testing::ZipEntries entries = testing::readZipEntries(file.readAll());
    EXPECT_FALSE(entries.stored.at("content.xml"));
    EXPECT_TRUE(entries.data.at("content.xml") == stream);
}

}  // namespace
}  // namespace brisolt
