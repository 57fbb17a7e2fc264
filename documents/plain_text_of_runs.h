#pragma once
// A text walked as styled runs, written as the plain view's file (plain_text_file.h), without
// holding the text whole.
#include "documents/styled_runs.h"
#include "platform/byte_sink.h"

namespace brisolt {

// Formats are left out; every paragraph break and line separator is a CR LF. The text is in
// Windows-1251 when every character has a byte there, otherwise UTF-8 after a byte-order mark.
// Hands the bytes to `sink` a chunk at a time. Walks the runs twice: first to choose the
// encoding, then to write; only once when the runs are pieces that all have their bytes in
// Windows-1251.
void writePlainText(const StyledRuns& runs, const ByteSink& sink);

}  // namespace brisolt
