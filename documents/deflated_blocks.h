#pragma once
// A stream deflated a block at a time, each block on a thread of its own, so that a large
// package is packed on every core instead of one: deflating is most of what it costs. Each block
// after the first takes the end of the one before as its dictionary, so the stream is hardly
// larger than one deflated whole; a stream within one block is deflated exactly as zlib deflates
// it whole.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>

namespace brisolt {

class DeflatedBlocks {
public:
    // Gives up to `size` bytes of the stream to deflate, and 0 at its end; may throw.
    using Source = std::function<std::size_t(char* into, std::size_t size)>;

    // level: zlib's, 1 to 9. The stream is raw deflate, as a zip entry holds it.
    DeflatedBlocks(Source source, int level);
    DeflatedBlocks(const DeflatedBlocks&) = delete;
    DeflatedBlocks& operator=(const DeflatedBlocks&) = delete;

    // Copies up to `size` bytes of the deflated stream and returns how many; 0 at its end.
    // Rethrows what the source or a block's deflating threw.
    std::size_t read(char* into, std::size_t size);

    // Of the bytes deflated so far, all of them once read() has given 0: their CRC-32 and
    // their count, as a zip entry records them.
    std::uint32_t crc() const { return crc_; }
    std::uint64_t size() const { return size_; }

private:
    struct Block {
        QByteArray deflated;
        std::uint32_t crc;
        std::size_t size;
    };
    static Block deflate(const QByteArray& bytes, const QByteArray& dictionary, bool last, int level);
    QByteArray readBlock();
    void startBlocks();

    const Source source_;
    const int level_;
    const std::size_t blocksInFlight_;
    bool started_ = false;
    bool lastStarted_ = false;
    QByteArray next_;        // the block after the last one started, read ahead to tell the last
    QByteArray dictionary_;  // the end of the last block started
    std::deque<std::future<Block>> inFlight_;  // each waits for its block's thread when dropped
    QByteArray out_;
    qsizetype outRead_ = 0;
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
};

}  // namespace brisolt
