#pragma once
// Text for a screen, written from styled runs: a standalone HTML page, and text with a terminal's
// 24-bit colour escapes. Each paragraph break ends a row; a break before any text starts none
// (the colour render starts each row with one), and a last row without its break is ended.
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

// What a page needs beyond its text, which a document's runs carry themselves.
struct PageSettings {
    QString title;
    int fontSize = 12;  // in points
    PageText text = PageText::art;
};

// A standalone UTF-8 page, its text in one <pre>: the head, up to and including "<pre>\n", and
// the tail after the text.
QByteArray htmlPageHead(const PageSettings& page);
inline constexpr char htmlPageTail[] = "</pre>\n</body>\n</html>\n";

enum class ScreenStyle { html, ansi };

// The runs' rows. Text in the automatic colour on no background is written as it is (escaped
// in html). Coloured text:
//  html: adjacent characters of one colour merged into one <span style="color:#rrggbb">, with
//        ";background-color:#rrggbb" for characters on a background; the automatic colour is
//        black where a background needs a colour beside it.
//  ansi: "ESC[38;2;R;G;Bm" wherever the colour changes within a row, "ESC[48;2;R;G;Bm" wherever
//        the background does ("ESC[49m" where it goes), "ESC[0m" at the end of a row that
//        showed a colour.
void writeScreenRows(const StyledRuns& runs, ScreenStyle style, ChunkedOutput& output);

}  // namespace brisolt
