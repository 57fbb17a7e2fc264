#include "documents/deflated_blocks.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

namespace brisolt {
namespace {

// Large enough that starting a block costs little beside deflating it, small enough that a few
// in flight on every core hold little memory.
constexpr std::size_t blockSize = 512 * 1024;
// deflate's window: all of a dictionary it can use.
constexpr qsizetype dictionarySize = 32 * 1024;

}  // namespace

DeflatedBlocks::DeflatedBlocks(Source source, int level)
    : source_(std::move(source)), level_(level),
      blocksInFlight_(2 * std::max(2u, std::thread::hardware_concurrency()) + 1)
{
}

std::size_t DeflatedBlocks::read(char* into, std::size_t size)
{
    while (outRead_ == out_.size()) {
        startBlocks();
        if (inFlight_.empty())
            return 0;
        Block block = inFlight_.front().get();
        inFlight_.pop_front();
        crc_ = std::uint32_t(crc32_combine(crc_, block.crc, z_off_t(block.size)));
        size_ += block.size;
        out_ = std::move(block.deflated);
        outRead_ = 0;
    }
    const std::size_t copied = std::min(size, std::size_t(out_.size() - outRead_));
    std::memcpy(into, out_.constData() + outRead_, copied);
    outRead_ += qsizetype(copied);
    return copied;
}

QByteArray DeflatedBlocks::readBlock()
{
    QByteArray block(qsizetype(blockSize), Qt::Uninitialized);
    std::size_t filled = 0;
    while (filled < blockSize) {
        const std::size_t read = source_(block.data() + filled, blockSize - filled);
        if (read == 0)
            break;
        filled += read;
    }
    block.truncate(qsizetype(filled));
    return block;
}

// Blocks are cut at fixed sizes, whatever pieces the source gives, so the same stream always
// deflates to the same bytes. A block is started once the next one is read, which tells
// whether it is the last: only the last ends the stream.
void DeflatedBlocks::startBlocks()
{
    if (!started_) {
        next_ = readBlock();
        started_ = true;
    }
    while (!lastStarted_ && inFlight_.size() < blocksInFlight_) {
        QByteArray block = std::move(next_);
        next_ = readBlock();
        lastStarted_ = next_.isEmpty();
        QByteArray dictionary = std::move(dictionary_);
        dictionary_ = block.right(dictionarySize);
        inFlight_.push_back(std::async(std::launch::async, &DeflatedBlocks::deflate, std::move(block),
                                       std::move(dictionary), lastStarted_, level_));
    }
}

DeflatedBlocks::Block DeflatedBlocks::deflate(const QByteArray& bytes, const QByteArray& dictionary, bool last,
                                              int level)
{
    z_stream stream{};
    // As libzip deflates an entry, so that a stream within one block has the bytes it would.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    struct End {
        z_stream& stream;
        ~End() { deflateEnd(&stream); }
    } end{stream};
    if (!dictionary.isEmpty()
        && deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.constData()),
                                uInt(dictionary.size()))
               != Z_OK)
        throw std::bad_alloc();

    // Room for the worst case and a flush's marks; a block that needs more is given more.
    QByteArray deflated(qsizetype(deflateBound(&stream, uLong(bytes.size())) + 16), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    // Every block but the last ends on a byte, so the next one's deflate carries straight on.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(deflated.data()) + stream.total_out;
        stream.avail_out = uInt(deflated.size() - qsizetype(stream.total_out));
        const int result = ::deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            throw std::bad_alloc();
        if (stream.avail_out != 0 && stream.avail_in == 0 && (!last || result == Z_STREAM_END))
            break;
        deflated.resize(deflated.size() * 2);
    }
    deflated.truncate(qsizetype(stream.total_out));
    const auto crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
    return {std::move(deflated), crc, std::size_t(bytes.size())};
}

}  // namespace brisolt
