#pragma once
// Styled runs as an HTML fragment for the clipboard, for word processors and browsers that take
// pasted HTML: one paragraph a line, a span for each look and a span for each colour inside it.
#include "documents/styled_runs.h"

#include <QByteArray>

namespace brisolt {

// A UTF-8 HTML document of the runs. Each paragraph keeps its spaces (white-space: pre-wrap) and
// sets no margins, so the art keeps its shape; an empty one holds a line break so that it keeps
// its height. A look names its face (with the generic family of its kind), size in points,
// weight, slant and decorations; the automatic colour is left to the reader.
QByteArray runsToHtml(const StyledRuns& runs);

}  // namespace brisolt
