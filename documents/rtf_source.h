#pragma once
// RTF source text with short lines, handed on in chunks as it grows.
#include "documents/chunked_output.h"
#include "platform/byte_sink.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace brisolt {

// Output lines are at most this many bytes long, but for a piece that alone is longer (a font
// table entry with a long face name); a line break in RTF source is no text to a reader.
inline constexpr std::ptrdiff_t rtfLineLength = 128;

// What a piece of RTF source ends in decides what may follow it.
enum class Piece {
    word,    // a control word: text after it needs a space to end it
    symbol,  // a brace, an escape or a table's ";": anything may follow
    text,    // plain text
};

// A control word with its number, formatted into a buffer of a fixed size and copied whole, since
// a copy of a fixed size is a few moves. Names are this writer's own words, none near the size.
struct RtfWord {
    explicit RtfWord(std::string_view name) : bytes{'\\'}
    {
        length = std::size_t(std::copy(name.begin(), name.end(), bytes.data() + 1) - bytes.data());
    }
    RtfWord(std::string_view name, int value) : bytes{'\\'}
    {
        char* end = std::copy(name.begin(), name.end(), bytes.data() + 1);
        length = std::size_t(std::to_chars(end, bytes.data() + bytes.size(), value).ptr - bytes.data());
    }
    std::array<char, 32> bytes;
    std::size_t length;
};

// A line break may go anywhere but inside a control word, an escape, or between a control word
// and the space that ends it; so pieces are never split, and the space that ends a control
// word always stays on its line.
class RtfSource {
public:
    // sink: takes the source a chunk at a time, whenever enough has gathered, and at finish().
    explicit RtfSource(ByteSink sink) : output_(std::move(sink)) {}

    // Inline, as are the words and the text: a text with a colour a character has a few pieces
    // a character, each copied straight into the buffer.
    void append(std::string_view piece, Piece kind)
    {
        if (kind == Piece::text)
            endWordBeforeText();
        // A control word keeps room for the space that may have to follow it.
        breakLineUnlessItFits(std::ptrdiff_t(piece.size()) + (kind == Piece::word ? 1 : 0));
        output_.append(piece);
        lineLength_ += std::ptrdiff_t(piece.size());
        delimiterDue_ = kind == Piece::word;
    }
    // A plain printable ASCII character (no backslash or brace), which may end a full line.
    void character(char c)
    {
        endWordBeforeText();
        if (lineLength_ >= rtfLineLength)
            putLineBreak();
        output_.append(c);
        ++lineLength_;
    }
    void word(std::string_view name) { word(RtfWord(name)); }
    void word(std::string_view name, int value) { word(RtfWord(name, value)); }
    void word(const RtfWord& word)
    {
        breakLineUnlessItFits(std::ptrdiff_t(word.length) + 1);
        output_.ensure(qsizetype(word.bytes.size()));
        char* out = output_.next();
        std::memcpy(out, word.bytes.data(), word.bytes.size());
        output_.advance(out + word.length);
        lineLength_ += std::ptrdiff_t(word.length);
        delimiterDue_ = true;
    }
    // Control words, then a symbol that ends the last: the same source as word() for each and
    // append() for the symbol, copied in one go where all fit on the line, as they mostly do
    // (the entries of a colour table, one a colour).
    template <typename... Words>
    void wordsThenSymbol(char symbol, const Words&... words)
    {
        const std::ptrdiff_t length = (std::ptrdiff_t(words.length) + ...) + 1;
        if (lineLength_ + length > rtfLineLength) {  // a line breaks somewhere among them
            (word(words), ...);
            append({&symbol, 1}, Piece::symbol);
            return;
        }
        output_.ensure(qsizetype(sizeof...(words) * sizeof(RtfWord::bytes) + 1));
        char* out = output_.next();
        ((std::memcpy(out, words.bytes.data(), sizeof(RtfWord::bytes)), out += words.length), ...);
        *out++ = symbol;
        output_.advance(out);
        lineLength_ += length;
        delimiterDue_ = false;
    }
    // Ends the line here, also after a control word: the line break ends it.
    void endLine()
    {
        putLineBreak();
        delimiterDue_ = false;
    }

    // Hands on everything left.
    void finish() { output_.finish(); }

private:
    void breakLineUnlessItFits(std::ptrdiff_t length)
    {
        if (lineLength_ > 0 && lineLength_ + length > rtfLineLength)
            putLineBreak();
    }
    void putLineBreak()
    {
        output_.append('\n');
        lineLength_ = 0;
    }
    void endWordBeforeText()
    {
        if (delimiterDue_) {
            output_.append(' ');
            ++lineLength_;
            delimiterDue_ = false;
        }
    }

    ChunkedOutput output_;
    std::ptrdiff_t lineLength_ = 0;
    bool delimiterDue_ = false;
};

}  // namespace brisolt
