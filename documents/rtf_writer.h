#pragma once
// The Rich Text Format writer: Qt reads and writes no RTF, so we write our own.
#include "documents/rtf_source.h"
#include "documents/styled_runs.h"
#include "platform/byte_sink.h"

namespace brisolt {

// The runs as an RTF document, handed to `write` a chunk at a time: a header with code page
// 1251 (`\ansicpg1251`), a font table with one entry per distinct face, font 0 being the runs'
// default face (rtf_tables.h), a colour table with one entry per distinct colour (of text or
// background) after the automatic colour 0, then the text. A run names its font, size in half
// points, bold, italic, underline, strike-out, colour (`\cf`) and background (`\chcbpat` for
// Word and LibreOffice, `\cb` for AbiWord; 0 for none) only where they change from the run before. Each paragraph
// break is written as `\par` in its own format, so an empty line keeps its height. Characters
// are written as rtf_text.h says, in lines of at most `rtfLineLength` bytes (rtf_source.h).
// Walks the runs twice: first for the tables, then to write.
void writeRtf(const StyledRuns& runs, const ByteSink& write);

}  // namespace brisolt
