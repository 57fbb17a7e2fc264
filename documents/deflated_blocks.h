#pragma once
// A stream deflated a block at a time, each block on a thread of its own, so that a large
// package is packed on every core instead of one: deflating is most of what it costs. A writer
// on one thread hands the stream on as it makes it; a reader on another takes the deflated
// stream in order. Each block after the first takes the end of the one before as its
// dictionary, so the stream is hardly larger than one deflated whole; a stream within one block
// is deflated exactly as zlib deflates it whole.
#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <future>
#include <mutex>

namespace brisolt {

class DeflatedBlocks {
public:
    // Thrown to the writer once the reader has given up.
    struct Abandoned {};

    // level: zlib's, 1 to 9. The stream is raw deflate, as a zip entry holds it.
    explicit DeflatedBlocks(int level);
    DeflatedBlocks(const DeflatedBlocks&) = delete;
    DeflatedBlocks& operator=(const DeflatedBlocks&) = delete;

    // The writer's side. write() waits while the blocks in flight are as many as the cores can
    // deflate and a few more.
    void write(QByteArrayView bytes);
    void close();
    void fail(std::exception_ptr error);

    // The reader's side. read() copies up to `size` bytes of the deflated stream and returns
    // how many; 0 at its end. Rethrows the writer's failure, or what a block's deflating threw.
    std::size_t read(char* into, std::size_t size);
    // No more reads: a waiting or later write() or close() throws Abandoned.
    void abandon();
    // Of the stream read so far, all of it once read() has given 0: its CRC-32 and its size, as
    // a zip entry records them.
    std::uint32_t crc() const { return crc_; }
    std::uint64_t size() const { return size_; }

private:
    struct Block {
        QByteArray deflated;
        std::uint32_t crc;
        std::size_t size;
    };
    static Block deflate(const QByteArray& bytes, const QByteArray& dictionary, bool last, int level);
    void start(QByteArray block, bool last);

    const int level_;
    const std::size_t blocksInFlight_;

    // The writer's own.
    QByteArray filling_;     // the block being written
    QByteArray dictionary_;  // the end of the last block started

    // Shared, under the lock.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::future<Block>> inFlight_;  // each waits for its block's thread when dropped
    bool closed_ = false;
    bool abandoned_ = false;
    std::exception_ptr failure_;

    // The reader's own.
    QByteArray out_;
    qsizetype outRead_ = 0;
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
};

}  // namespace brisolt
