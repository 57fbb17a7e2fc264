/*
 * Turns a walk over styled runs into rows of UTF-8, as HTML or as text with terminal colour
 * escapes, and builds the head of an HTML page. The sink packs a run's colours into one number and
 * compares it with the number last shown, so tags or escapes are written only at a change. Text,
 * breaks and prepared pieces all go to one shared chunked output, where room is reserved before
 * bytes are put. After the walk, finish() must be called to end a last row that had no break.
 */
#include "documents/screen_text.h"

#include "documents/encoded_pieces.h"
#include "documents/markup.h"
#include "documents/utf8.h"

#include <optional>
#include <vector>

namespace brisolt {
namespace {

// The most a change of colours takes: a closing and an opening tag with both colours, or two
// colour escapes; the most a character takes: "&amp;" or four bytes of UTF-8.
constexpr qsizetype mostColourChange = 7 + 54;
constexpr qsizetype mostPerCharacter = 5;
// A closing span tag, the longer of the two ways back to no colour, and the newline.
constexpr qsizetype mostPerRowEnd = 7 + 1;

// A character's colours as one number, compared at every run: 0 for text as it is, in the
// reader's own colours; otherwise the colour (0xRRGGBB) with the flag `coloured`, and the
// background, where there is one, 32 bits up with the flag `onBackground`.
using ScreenColours = std::uint64_t;
// The flag keeps black text apart from uncoloured text: black packs to 0x01000000, not to 0.
constexpr ScreenColours coloured = ScreenColours(1) << 24;
constexpr ScreenColours onBackground = ScreenColours(1) << 56;

// Red on blue packs to 0x010000FF01FF0000. Alpha is masked off, as it would run into the flags;
// the background is widened before the shift, since 32 places would be undefined on a 32-bit
// value.
ScreenColours screenColoursOf(QRgb colour, std::optional<QRgb> background)
{
    ScreenColours colours = coloured | (colour & 0xFFFFFF);
    if (background)
        colours |= onBackground | ScreenColours(*background & 0xFFFFFF) << 32;
    return colours;
}

ScreenColours screenColoursOf(const RunFormat& format)
{
    if (!format.colour && !format.background)
        return 0;
    return screenColoursOf(format.colour.value_or(0), format.background);
}

std::uint32_t colourOf(ScreenColours colours)
{
    return colours & 0xFFFFFF;
}

// Gives 0 for a black background and for none alike, so test `onBackground` first.
std::uint32_t backgroundOf(ScreenColours colours)
{
    return (colours >> 32) & 0xFFFFFF;
}

class ScreenRowWriting : public StyledRunSink {
public:
    ScreenRowWriting(ScreenStyle style, ChunkedOutput& output) : style_(style), output_(output) {}

    void text(QStringView text, const RunFormat& format) override
    {
        write(text, screenColoursOf(format));
    }

    void textsInColours(QStringView text, const RunFormat&, std::span<const ColouredRun> runs) override
    {
        // Ends are offsets into the whole batch: ends 3 and 5 give the slices 0 to 3 and 3 to 5.
        qsizetype start = 0;
        for (const ColouredRun& run : runs) {
            write(text.sliced(start, run.end - start), screenColoursOf(run.colour, run.background));
            start = run.end;
        }
    }

    void paragraphBreak(const RunFormat&) override
    {
        // A break, "ab" and two more breaks give "ab" and one empty row: the first break only sets
        // `started_`.
        if (started_)
            endRow();
        started_ = true;
    }

    void piecesInOrder(std::span<const QString> pieces, std::span<const std::uint8_t> order,
                       const RunFormat& format) override
    {
        // The prepared bytes carry no colour changes, so coloured pieces take the base class's
        // way.
        if (screenColoursOf(format) != 0) {
            StyledRunSink::piecesInOrder(pieces, order, format);
            return;
        }
        // Pieces are encoded once and known again by their address, so the array must stay in
        // place and unchanged during the walk.
        if (encodedFrom_ != pieces.data()) {
            std::vector<QByteArray> encoded;
            for (const QString& piece : pieces)
                encoded.push_back(style_ == ScreenStyle::html ? htmlEscaped(piece.toUtf8()) : piece.toUtf8());
            encoded_ = EncodedPieces(std::move(encoded));
            encodedFrom_ = pieces.data();
        }
        if (order.empty())
            return;
        output_.ensure(mostPerRowEnd);
        showColours(0);
        encoded_.write(order, output_);
        started_ = rowHasText_ = true;
    }

    // Ends a last row left without its break.
    void finish()
    {
        if (rowHasText_)
            endRow();
    }

private:
    void write(QStringView text, ScreenColours colours)
    {
        if (text.isEmpty())
            return;
        // Set only after the empty check, so an empty text neither starts a row nor makes finish()
        // end one.
        started_ = rowHasText_ = true;
        if (colours != shown_) {
            output_.ensure(mostColourChange);
            showColours(colours);
        }
        const bool html = style_ == ScreenStyle::html;
        for (qsizetype i = 0; i < text.size();) {
            const char32_t character = nextCodePoint(text, i);
            output_.ensure(mostPerCharacter);
            if (html) {
                if (const std::string_view entity = markupEntityOf(character); !entity.empty()) {
                    output_.put(entity);
                    continue;
                }
            }
            output_.putUtf8(character);
        }
    }

    // Needs room for a change of colours.
    void showColours(ScreenColours colours)
    {
        // Row ends and pieces ask for colour 0 without comparing first; this keeps them from
        // writing a needless reset.
        if (colours == shown_)
            return;
        if (style_ == ScreenStyle::ansi)
            showAnsiColours(colours);
        else
            showHtmlColours(colours);
        shown_ = colours;
    }

    void showAnsiColours(ScreenColours colours)
    {
        if (colours == 0) {
            output_.put("\x1b[0m");
            return;
        }
        // With nothing shown, colourOf() gives 0, the same as black; without the first test, black
        // text after uncoloured text would get no escape.
        if (shown_ == 0 || colourOf(shown_) != colourOf(colours))
            putAnsiColour("38", colourOf(colours));
        // Red on blue followed by red on none writes just the escape that drops the background.
        if ((colours & onBackground) && (!(shown_ & onBackground) || backgroundOf(shown_) != backgroundOf(colours)))
            putAnsiColour("48", backgroundOf(colours));
        else if (!(colours & onBackground) && (shown_ & onBackground))
            output_.put("\x1b[49m");
    }

    void showHtmlColours(ScreenColours colours)
    {
        // The old span is closed before a new one opens, so spans never nest and each must name
        // both its colours.
        if (shown_ != 0)
            output_.put("</span>");
        if (colours == 0)
            return;
        output_.put("<span style=\"color:");
        output_.advance(putHexColour(output_.next(), colourOf(colours)));
        if (colours & onBackground) {
            output_.put(";background-color:");
            output_.advance(putHexColour(output_.next(), backgroundOf(colours)));
        }
        output_.put("\">");
    }

    void putAnsiColour(const char* kind, std::uint32_t colour)
    {
        output_.put("\x1b[");
        output_.put(kind);
        output_.put(";2;");
        output_.putDecimal((colour >> 16) & 0xFF);
        output_.put(';');
        output_.putDecimal((colour >> 8) & 0xFF);
        output_.put(';');
        output_.putDecimal(colour & 0xFF);
        output_.put('m');
    }

    void endRow()
    {
        output_.ensure(mostPerRowEnd);
        // Colours are dropped before the newline, so no span or escape reaches into the next row,
        // which starts from 0.
        showColours(0);
        output_.put('\n');
        rowHasText_ = false;
    }

    const ScreenStyle style_;
    ChunkedOutput& output_;
    bool started_ = false;     // a text or a break has come
    bool rowHasText_ = false;  // since the last break
    ScreenColours shown_ = 0;
    EncodedPieces encoded_;
    // Compared as an address, never read through.
    const QString* encodedFrom_ = nullptr;
};

}  // namespace

QByteArray htmlEscaped(const QByteArray& utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        // Working by bytes is enough, as no byte of a multi-byte UTF-8 character is in the ASCII
        // range. Without the unsigned cast, such a byte could widen to a huge code point where
        // char is signed.
        if (const std::string_view entity = markupEntityOf(char32_t(static_cast<unsigned char>(c))); !entity.empty())
            out.append(entity.data(), qsizetype(entity.size()));
        else
            out += c;
    }
    return out;
}

QByteArray htmlPageHead(const PageSettings& page)
{
    const bool halfBlocks = page.text == PageText::halfBlocks;
    // An HTML parser drops one newline straight after the opening pre tag; the one written here is
    // that newline, so an empty first row is kept.
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlEscaped(page.title.toUtf8())
           + "</title>\n<style>pre { font-family: " + (halfBlocks ? "\"DejaVu Sans Mono\", monospace" : "monospace")
           + "; font-size: " + QByteArray::number(page.fontSize) + "pt; line-height: " + (halfBlocks ? "normal" : "1")
           + "; }</style>\n</head>\n<body>\n<pre>\n";
}

void writeScreenRows(const StyledRuns& runs, ScreenStyle style, ChunkedOutput& output)
{
    ScreenRowWriting writing(style, output);
    runs.walk(writing);
    writing.finish();
}

}  // namespace brisolt
