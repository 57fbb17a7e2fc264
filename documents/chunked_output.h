#pragma once
// The one chunked writer: every writer's bytes (RTF, OpenDocument, plain text, the converter's
// pages) go into one buffer that is handed to a sink a chunk at a time as it fills, so that no
// document needs to be held whole. Without a sink, the buffer keeps everything instead.
#include "documents/utf8.h"
#include "platform/byte_sink.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>
#include <string_view>

namespace brisolt {

class ChunkedOutput {
public:
    // sink: takes each chunk; empty to keep the whole text, for take(). expectedSize: the
    // text's size where known, so that a kept text is never copied to grow.
    explicit ChunkedOutput(ByteSink sink, qsizetype expectedSize = 0);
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

    // Make room and write.
    void append(std::string_view text)
    {
        ensure(qsizetype(text.size()));
        put(text);
    }
    void append(char c)
    {
        ensure(1);
        put(c);
    }
    void appendUtf8(char32_t character)
    {
        ensure(4);
        putUtf8(character);
    }
    void appendNumber(int value);

    // Hands on what is left; afterwards, nothing more may be written.
    void finish();
    // The whole text, when there was nobody to hand it to.
    QByteArray take();

private:
    void makeRoom(qsizetype bytes);

    ByteSink sink_;
    QByteArray buffer_;
    char* out_;
    char* end_;
};

}  // namespace brisolt
