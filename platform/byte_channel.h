#pragma once
// Bytes handed from a writer on one thread to a reader on another, a few chunks in flight, so
// that neither side ever holds the whole stream.
#include <QByteArray>
#include <QByteArrayView>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>

namespace brisolt {

class ByteChannel {
public:
    // Thrown to the writer once the reader has given up.
    struct Abandoned {};

    // The writer's side. write() waits while the channel is full; the second form waits at most
    // `wait`, and returns false when there is still no room (nothing was written).
    void write(QByteArrayView bytes);
    bool write(QByteArrayView bytes, std::chrono::milliseconds wait);
    void close();
    void fail(std::exception_ptr error);

    // The reader's side. read() waits for bytes, copies up to `size` of them and returns how
    // many; 0 once the writer has closed and everything was read. Rethrows the writer's failure.
    std::size_t read(char* into, std::size_t size);
    // No more reads: a waiting or later write() throws Abandoned.
    void abandon();

private:
    // Both under the lock: room for one more chunk (or a reader gone, which write() reports),
    // and the chunk added.
    bool hasRoom() const;
    void push(QByteArrayView bytes);

    static constexpr std::size_t chunksInFlight = 4;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<QByteArray> chunks_;
    std::size_t readInFront_ = 0;  // bytes of the front chunk already read
    bool closed_ = false;
    bool abandoned_ = false;
    std::exception_ptr failure_;
};

}  // namespace brisolt
