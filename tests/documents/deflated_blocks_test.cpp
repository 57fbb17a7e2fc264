// A stream deflated in blocks on threads of their own: it inflates back to the stream, whatever
// pieces its writer gives it in, with the stream's own CRC and size; within one block it is the
// bytes zlib gives for the whole; the writer's failure comes through, and a reader that gives up
// stops the writer; and a zip package holding such an entry reads back whole.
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
#include <thread>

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

// The stream written in pieces of `piece` bytes on a thread of its own, as a package's producer
// writes it, and the deflated stream read meanwhile.
QByteArray deflatedInPieces(DeflatedBlocks& blocks, const QByteArray& stream, qsizetype piece)
{
    std::thread writer([&] {
        for (qsizetype at = 0; at < stream.size(); at += piece)
            blocks.write(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
        blocks.close();
    });
    QByteArray deflated;
    char buffer[8192];
    while (const std::size_t read = blocks.read(buffer, sizeof buffer))
        deflated.append(buffer, qsizetype(read));
    writer.join();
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
        DeflatedBlocks whole(1);
        const QByteArray deflated = deflatedInPieces(whole, stream, std::max(size, qsizetype(1)));
        EXPECT_EQ(inflated(deflated, size), stream);
        EXPECT_EQ(whole.size(), std::uint64_t(size));
        EXPECT_EQ(whole.crc(), crc32(0, reinterpret_cast<const Bytef*>(stream.constData()), uInt(stream.size())));
        EXPECT_LT(deflated.size(), size / 4 + 64) << "each block takes the last one's end as its dictionary";

        // Blocks are cut where the stream is, not where the writer's pieces end.
        DeflatedBlocks inPieces(1);
        EXPECT_TRUE(deflatedInPieces(inPieces, stream, 7777) == deflated);
    }
}

TEST(DeflatedBlocks, WithinOneBlockAreTheBytesOfOneDeflate)
{
    const QByteArray stream = markup(200000);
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
    DeflatedBlocks blocks(1);
    EXPECT_TRUE(deflatedInPieces(blocks, stream, 4096) == expected);
}

TEST(DeflatedBlocks, TheWritersFailureComesThroughAndAnAbandonedWriterStops)
{
    const QByteArray stream = markup(2 * mebibyte);
    char buffer[8192];
    {
        DeflatedBlocks blocks(1);
        std::thread writer([&] {
            blocks.write(stream);
            blocks.fail(std::make_exception_ptr(std::runtime_error("the producer failed")));
        });
        EXPECT_THROW(
            while (blocks.read(buffer, sizeof buffer) > 0) {}, std::runtime_error);
        writer.join();
    }
    // The reader gives up after one read; the writer, waiting for room, is told so.
    DeflatedBlocks blocks(1);
    bool abandoned = false;
    std::thread writer([&] {
        try {
            for (int i = 0; i < 20; ++i)
                blocks.write(stream);
        } catch (const DeflatedBlocks::Abandoned&) {
            abandoned = true;
        }
    });
    EXPECT_GT(blocks.read(buffer, sizeof buffer), 0u);
    blocks.abandon();
    writer.join();
    EXPECT_TRUE(abandoned);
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
