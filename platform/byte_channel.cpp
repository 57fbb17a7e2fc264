/*
 * Passes byte chunks from one thread to another through a short queue guarded by one mutex. Both
 * sides wait on the same condition variable, so a change of state wakes them all and each checks
 * its own condition again. The writer ends the stream with close() or fail(), the reader with
 * abandon().
 */
#include "platform/byte_channel.h"

#include <algorithm>
#include <cstring>

namespace brisolt {

void ByteChannel::write(QByteArrayView bytes)
{
    // An empty chunk in the queue could make read() return 0, which the reader takes for the end.
    if (bytes.isEmpty())
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return hasRoom(); });
    push(bytes);
}

bool ByteChannel::write(QByteArrayView bytes, std::chrono::milliseconds wait)
{
    if (bytes.isEmpty())
        return true;
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, wait, [this] { return hasRoom(); }))
        return false;
    push(bytes);
    return true;
}

bool ByteChannel::hasRoom() const
{
    return abandoned_ || chunks_.size() < chunksInFlight;
}

void ByteChannel::push(QByteArrayView bytes)
{
    if (abandoned_)
        throw Abandoned{};
    chunks_.emplace_back(bytes.data(), bytes.size());
    changed_.notify_all();
}

void ByteChannel::close()
{
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

void ByteChannel::fail(std::exception_ptr error)
{
    const std::lock_guard lock(mutex_);
    failure_ = std::move(error);
    closed_ = true;
    changed_.notify_all();
}

std::size_t ByteChannel::read(char* into, std::size_t size)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || !chunks_.empty(); });
    // A failure goes ahead of chunks still queued, which are then not delivered.
    if (failure_)
        std::rethrow_exception(failure_);
    std::size_t copied = 0;
    // Takes what is queued without waiting for more, so fewer than `size` bytes may come back.
    while (copied < size && !chunks_.empty()) {
        const QByteArray& front = chunks_.front();
        const std::size_t take = std::min(size - copied, std::size_t(front.size()) - readInFront_);
        std::memcpy(into + copied, front.constData() + readInFront_, take);
        copied += take;
        readInFront_ += take;
        if (readInFront_ == std::size_t(front.size())) {
            chunks_.pop_front();
            readInFront_ = 0;
            changed_.notify_all();
        }
    }
    return copied;
}

void ByteChannel::abandon()
{
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
}

}  // namespace brisolt
