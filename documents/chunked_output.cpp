/*
 * Manages the one buffer behind the write pointer out_. With a sink, makeRoom() hands on what is
 * written and starts the buffer again; without one, it enlarges the buffer and keeps the text for
 * take().
 */
#include "documents/chunked_output.h"

#include <algorithm>
#include <charconv>

namespace brisolt {
namespace {

// Large enough that handing a chunk on costs little beside filling it, small enough to stay
// in the cache.
constexpr qsizetype chunkSize = 256 * 1024;

}  // namespace

ChunkedOutput::ChunkedOutput(ByteSink sink, qsizetype expectedSize)
    : sink_(std::move(sink)), buffer_(sink_ ? chunkSize : std::max(expectedSize, qsizetype(4096)), Qt::Uninitialized),
      out_(buffer_.data()), end_(out_ + buffer_.size())
{
}

void ChunkedOutput::putDecimal(unsigned value)
{
    out_ = std::to_chars(out_, out_ + 3, value).ptr;
}

void ChunkedOutput::appendNumber(int value)
{
    ensure(16);
    out_ = std::to_chars(out_, out_ + 16, value).ptr;
}

void ChunkedOutput::makeRoom(qsizetype bytes)
{
    // Kept as a count, since resize() may move the bytes and leave out_ and end_ dangling; both
    // are set again below.
    qsizetype used = out_ - buffer_.data();
    if (sink_) {
        sink_(QByteArrayView(buffer_.constData(), used));
        used = 0;
        if (buffer_.size() < bytes)
            buffer_.resize(bytes);
    } else {
        // Doubling keeps repeated growth cheap, and the other term covers a large request: 4000
        // bytes used of 4096 and 10000 asked for give 14000.
        buffer_.resize(std::max(buffer_.size() * 2, used + bytes));
    }
    out_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
}

void ChunkedOutput::finish()
{
    if (sink_ && out_ != buffer_.data())
        sink_(QByteArrayView(buffer_.constData(), out_ - buffer_.constData()));
    out_ = buffer_.data();
}

QByteArray ChunkedOutput::take()
{
    buffer_.truncate(out_ - buffer_.constData());
    out_ = end_ = nullptr;
    return std::move(buffer_);
}

}  // namespace brisolt
