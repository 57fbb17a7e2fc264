#pragma once
// Output formats of the converter beyond the window's own files: a standalone HTML page and
// text with 24-bit colour escapes for a terminal.
#include "colour_text.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace brisolt {

// &, < and > as character references.
QByteArray htmlEscaped(const QByteArray& utf8);

// A standalone UTF-8 page titled `title`, the text in one <pre> at `fontSize` points. preText
// is already escaped.
QByteArray htmlPage(const QString& title, int fontSize, const QByteArray& preText);
QByteArray htmlPageHead(const QString& title, int fontSize);  // up to and including "<pre>\n"
inline constexpr char htmlPageTail[] = "</pre>\n</body>\n</html>\n";

// The colour render's rows as such a page: each row's characters, adjacent ones of the same
// colour merged into one <span style="color:#rrggbb">, a "\n" after each row. The colour
// render's line break before the first row starts no empty line.
QByteArray colourHtmlPage(const std::vector<ColouredCharacter>& typed, const QString& title, int fontSize);

// The same rows for a terminal: "ESC[38;2;R;G;Bm" wherever the colour changes within a row,
// "ESC[0m" and "\n" after each row.
QByteArray colourAnsiRows(const std::vector<ColouredCharacter>& typed);

}  // namespace brisolt
