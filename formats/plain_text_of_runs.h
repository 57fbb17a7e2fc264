#pragma once
// A text walked as styled runs, written as the plain view's file: the same bytes as
// plainTextFileBytes (text_file_writer.h) of the text, without holding the text whole.
#include "formats/styled_runs.h"

#include <QByteArrayView>

#include <functional>

namespace brisolt {

// Formats are left out; every paragraph break and line separator is a CR LF. The text is in
// Windows-1251 when every character has a byte there, otherwise UTF-8 after a byte-order mark.
// Hands the bytes to `write` a piece at a time. Walks the runs twice: first to choose the
// encoding, then to write.
void writePlainText(const StyledRuns& runs, const std::function<void(QByteArrayView)>& write);

}  // namespace brisolt
