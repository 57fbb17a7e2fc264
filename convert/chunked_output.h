#pragma once
// Output bytes written into one buffer that is handed on, a chunk at a time, as it fills: a
// conversion's text never needs to be held whole. Without anyone to hand it to, the buffer
// keeps everything instead.
#include "formats/utf8.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>
#include <functional>
#include <string_view>

namespace brisolt {

using ChunkWriter = std::function<void(QByteArrayView)>;

class ChunkedOutput {
public:
    // write: takes each chunk; empty to keep the whole text, for take(). expectedSize: the
    // text's size where known, so that a kept text is never copied to grow.
    explicit ChunkedOutput(ChunkWriter write, qsizetype expectedSize = 0);
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    // Makes room for `bytes` more bytes at next(); they are written there, then the pointer
    // past them is given to advance().
    void ensure(qsizetype bytes)
    {
        if (end_ - out_ < bytes)
            makeRoom(bytes);
    }
    char* next() { return out_; }
    void advance(char* past) { out_ = past; }

    // These need room made first.
    void put(char c) { *out_++ = c; }
    void put(std::string_view text)
    {
        std::memcpy(out_, text.data(), text.size());
        out_ += text.size();
    }
    void putDecimal(unsigned value);  // below 1000
    void putUtf8(char32_t character) { out_ = encodeUtf8(character, out_); }

    // Makes room and writes.
    void append(std::string_view text)
    {
        ensure(qsizetype(text.size()));
        put(text);
    }

    // Hands on what is left; afterwards, nothing more may be written.
    void finish();
    // The whole text, when there was nobody to hand it to.
    QByteArray take();

private:
    void makeRoom(qsizetype bytes);

    ChunkWriter write_;
    QByteArray buffer_;
    char* out_;
    char* end_;
};

}  // namespace brisolt
