#pragma once
// Output formats of the converter beyond the window's own files: a standalone HTML page and
// text with 24-bit colour escapes for a terminal.
#include "convert/colour_text.h"
#include "documents/chunked_output.h"

#include <QByteArray>
#include <QString>

namespace brisolt {

// &, < and > as character references.
QByteArray htmlEscaped(const QByteArray& utf8);

// A standalone UTF-8 page titled `title`, its text in one <pre> at `fontSize` points: the
// head, up to and including "<pre>\n", and the tail after the text.
QByteArray htmlPageHead(const QString& title, int fontSize);
inline constexpr char htmlPageTail[] = "</pre>\n</body>\n</html>\n";

// Writes the colour render's rows as they are typed: each row's characters, then a "\n". The
// colour render's line break before the first row starts no empty line.
//  html: adjacent characters of one colour merged into one <span style="color:#rrggbb">.
//  ansi: "ESC[38;2;R;G;Bm" wherever the colour changes within a row, "ESC[0m" at its end.
class ColourRowWriter : public ColourTyping {
public:
    enum class Style { html, ansi };
    ColourRowWriter(ChunkedOutput& output, Style style) : output_(output), style_(style) {}
    void type(RgbColour colour, char32_t character) override;
    // Ends the last row.
    void finish();

private:
    void endRow();
    void changeColour(RgbColour colour);

    ChunkedOutput& output_;
    Style style_;
    bool inRow_ = false;
    bool colourShown_ = false;
    RgbColour shown_ = 0;
};

}  // namespace brisolt
