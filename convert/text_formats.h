#pragma once
// Output formats of the converter beyond the window's own files: a standalone HTML page and
// text with 24-bit colour escapes for a terminal.
#include "convert/colour_text.h"
#include "documents/chunked_output.h"
#include "documents/styled_runs.h"

#include <QByteArray>
#include <QString>

namespace brisolt {

// &, < and > as character references.
QByteArray htmlEscaped(const QByteArray& utf8);

// What a page's text is set as: art of a character a pixel, in the reader's monospace face with
// its lines a font size apart; or half blocks, in DejaVu Sans Mono at the face's own line
// height, where its block elements meet row to row in halves of one height.
enum class PageText { art, halfBlocks };

// A standalone UTF-8 page titled `title`, its text in one <pre> at `fontSize` points: the
// head, up to and including "<pre>\n", and the tail after the text.
QByteArray htmlPageHead(const QString& title, int fontSize, PageText text = PageText::art);
inline constexpr char htmlPageTail[] = "</pre>\n</body>\n</html>\n";

// Writes the colour render's rows as they are typed: each row's characters, then a "\n". The
// colour render's line break before the first row starts no empty line.
//  html: adjacent characters of one colour merged into one <span style="color:#rrggbb">, with
//        ";background-color:#rrggbb" for characters on a background.
//  ansi: "ESC[38;2;R;G;Bm" wherever the colour changes within a row, "ESC[48;2;R;G;Bm" wherever
//        the background does ("ESC[49m" where it goes), "ESC[0m" at its end.
class ColourRowWriter : public ColourTyping {
public:
    enum class Style { html, ansi };
    ColourRowWriter(ChunkedOutput& output, Style style) : output_(output), style_(style) {}
    void type(RgbColour colour, char32_t character) override { typeOn(colour, std::nullopt, character); }
    void typeOn(RgbColour colour, std::optional<RgbColour> background, char32_t character);
    // Ends the last row.
    void finish();

private:
    void endRow();
    void changeColours(RgbColour colour, std::optional<RgbColour> background);
    void putAnsiColour(const char* kind, RgbColour colour);

    ChunkedOutput& output_;
    Style style_;
    bool inRow_ = false;
    bool colourShown_ = false;
    RgbColour shown_ = 0;
    std::optional<RgbColour> shownBackground_;
};

// Styled runs written as the colour render's rows are: each run's characters in its colours
// (the automatic colour as black), each paragraph break a line break.
class ScreenRunWriting : public StyledRunSink {
public:
    explicit ScreenRunWriting(ColourRowWriter& rows) : rows_(rows) {}
    void text(QStringView text, const RunFormat& format) override;
    void paragraphBreak(const RunFormat&) override { rows_.type(0, lineBreak); }

private:
    ColourRowWriter& rows_;
};

}  // namespace brisolt
