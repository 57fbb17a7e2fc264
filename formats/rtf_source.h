#pragma once
// RTF source text with short lines, handed on in pieces as it grows.
#include <QByteArrayView>

#include <cstddef>
#include <functional>
#include <string>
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

// A line break may go anywhere but inside a control word, an escape, or between a control word
// and the space that ends it; so pieces are never split, and the space that ends a control
// word always stays on its line.
class RtfSource {
public:
    // write: takes the source a piece at a time, whenever enough has gathered, and at finish().
    explicit RtfSource(std::function<void(QByteArrayView)> write);

    void append(std::string_view piece, Piece kind);
    // Plain printable ASCII (no backslash or brace), broken across lines wherever it fills one.
    void text(const char16_t* units, std::ptrdiff_t count);
    void word(std::string_view name);
    void word(std::string_view name, int value);
    // Ends the line here, also after a control word: the line break ends it.
    void endLine();

    // Hands on what has gathered, if that is enough to be worth a piece.
    void handOnWhenFull()
    {
        if (bytes_.size() >= pieceSize)
            handOn();
    }
    // Hands on everything left.
    void finish() { handOn(); }

private:
    static constexpr std::size_t pieceSize = 64 * 1024;

    void handOn();
    void endWordBeforeText();

    std::function<void(QByteArrayView)> write_;
    std::string bytes_;
    std::ptrdiff_t lineLength_ = 0;
    bool delimiterDue_ = false;
};

}  // namespace brisolt
