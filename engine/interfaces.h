#pragma once
// The conversion engine turns pixels into characters. It knows no toolkit:
//
//   PixelSource ──► render (renderBlackAndWhite, renderColour) ──► TextView
//        ▲                    │        ▲                 (ColourTextView, StatusSink...:
//        │                    ▼        │                  colour_interfaces.h)
//        └────────────── MessagePump ──┘   option fields (TextField) are read as the render goes
//
// A render runs on the caller's thread and calls MessagePump::pump() before every row and
// every pixel; whatever else the program does (user input, other commands, a nested render)
// happens inside those calls. Typed characters are posted, not inserted: a TextView inserts
// them when the pump next runs, so between two pumps nobody can see the view change.
#include <cstdint>
#include <limits>
#include <string>

namespace brisolt {

// The base of every interface of the engine: what stands behind one is handed around by
// reference and never copied, since a copy would keep only the interface's part of it.
class Interface {
public:
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;
    virtual ~Interface() = default;

protected:
    Interface() = default;
};

// A packed colour, as 0xRRGGBB: blue in the lowest byte, then green, then red, as Qt packs its
// colours; pixels read from a picture have the top byte 0.
using RgbColour = std::uint32_t;

// A picture holder. Sizes are read afresh each time: a new picture may be opened mid-render.
class PixelSource : public Interface {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Column 0 is the leftmost, row 0 the top. A point outside the picture reads as all bits
    // set. Throws Error when the holder holds no bitmap.
    virtual RgbColour pixel(int x, int y) const = 0;
};

// A text view that characters are typed into.
class TextView : public Interface {
public:
    // Applies to the whole view at once.
    virtual void setFontSize(int points) = 0;
    // Takes effect at once: the next characters typed land at the very end of the text.
    virtual void caretToEnd() = 0;
    // Posts one character, inserted at the caret when the pump next runs. Code 13 is a line
    // break.
    virtual void typeChar(char32_t character) = 0;
    // How many more characters the view can take now without exhausting the machine's memory;
    // a view that holds its text elsewhere than in memory has no bound.
    virtual std::int64_t roomForCharacters() const { return std::numeric_limits<std::int64_t>::max(); }
};

// An option field of the window, read synchronously (reading never runs the pump).
class TextField : public Interface {
public:
    virtual std::string text() const = 0;  // UTF-8
    // The first code point of the text; an empty text counts as one blank, so the art keeps
    // its shape. Fields read at every pixel override it with a cheaper read.
    virtual char32_t firstCharacter() const;
};

class MessagePump : public Interface {
public:
    // Handles everything waiting for the GUI thread, posted characters first, then returns.
    virtual void pump() = 0;
};

inline constexpr char32_t lineBreak = 13;

}  // namespace brisolt
