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
constexpr qsizetype blockSize = 512 * 1024;
// deflate's window: all of a dictionary it can use.
constexpr qsizetype dictionarySize = 32 * 1024;

}  // namespace

DeflatedBlocks::DeflatedBlocks(int level)
    : level_(level), blocksInFlight_(std::max(2u, std::thread::hardware_concurrency()) + 1)
{
}

// Blocks are cut at fixed sizes, whatever pieces the writer gives, so the same stream always
// deflates to the same bytes. A full block is started once more bytes come, which tells that
// it is not the last: only the last ends the stream.
void DeflatedBlocks::write(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        if (filling_.size() == blockSize)
            start(std::exchange(filling_, QByteArray()), false);
        if (filling_.capacity() < blockSize)
            filling_.reserve(blockSize);
        const qsizetype taken = std::min(blockSize - filling_.size(), bytes.size());
        filling_.append(bytes.first(taken));
        bytes = bytes.sliced(taken);
    }
}

void DeflatedBlocks::close()
{
    start(std::exchange(filling_, QByteArray()), true);
}

void DeflatedBlocks::fail(std::exception_ptr error)
{
    const std::lock_guard lock(mutex_);
    failure_ = std::move(error);
    changed_.notify_all();
}

void DeflatedBlocks::start(QByteArray block, bool last)
{
    QByteArray dictionary = std::exchange(dictionary_, block.right(dictionarySize));
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return inFlight_.size() < blocksInFlight_ || abandoned_; });
    if (abandoned_)
        throw Abandoned();
    inFlight_.push_back(std::async(std::launch::async, &DeflatedBlocks::deflate, std::move(block),
                                   std::move(dictionary), last, level_));
    closed_ = last;
    changed_.notify_all();
}

std::size_t DeflatedBlocks::read(char* into, std::size_t size)
{
    while (outRead_ == out_.size()) {
        std::future<Block> next;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !inFlight_.empty() || closed_ || failure_; });
            if (failure_)
                std::rethrow_exception(failure_);
            if (inFlight_.empty())
                return 0;  // closed, and every block read
            next = std::move(inFlight_.front());
            inFlight_.pop_front();
            changed_.notify_all();
        }
        Block block = next.get();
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

void DeflatedBlocks::abandon()
{
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
}

DeflatedBlocks::Block DeflatedBlocks::deflate(const QByteArray& bytes, const QByteArray& dictionary, bool last,
                                              int level)
{
    z_stream stream{};
    // A stream within one block is deflated as libzip deflates an entry, so it has the bytes it
    // always had. A longer one at zlib's default memory level, whose smaller tables make
    // deflating a render's XML a quarter faster than libzip's largest, for 0.1% more bytes.
    const bool wholeStream = dictionary.isEmpty() && last;
    const int memoryLevel = wholeStream ? MAX_MEM_LEVEL : 8;
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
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
