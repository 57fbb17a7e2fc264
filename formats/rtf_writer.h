#pragma once
// The colour view's Rich Text Format writer: Qt reads and writes no RTF, so we write our own.
#include <QByteArray>
#include <QColor>
#include <QTextDocument>

namespace brisolt {

// The document's whole content as an RTF document: a header with code page 1251 (`\ansicpg1251`),
// a font table with one entry per distinct face, font 0 being the document's default face (every
// face declared `\fcharset204`, Cyrillic: Qt's formats carry no character set, and 1251 is the
// document's code page), a colour table with one entry per distinct text colour after the
// automatic colour 0, then the text in runs of one format. A run names its font, size in half
// points, bold, italic, underline, strike-out and colour only where they change from the run
// before. Each paragraph break is written as `\par` in the format the document gives that break
// (the next block's character format), so an empty line keeps its height. `\`, `{` and `}` are
// escaped, a tab is `\tab`, a line separator `\line`; other characters outside printable ASCII
// are `\uN` with the Windows-1251 byte as fallback, or `?` where there is none. Output lines are
// at most `rtfLineLength` bytes long, but for a font table entry whose face name alone is longer
// (a face name is never split); a line break in RTF source is no text to a reader.
// Characters whose format names no colour are written in unformattedColour when it is valid
// (the colour a view shows them in), in the automatic colour otherwise.
QByteArray documentToRtf(const QTextDocument& document, const QColor& unformattedColour = QColor());

inline constexpr int rtfLineLength = 128;

}  // namespace brisolt
