#pragma once
// The black-and-white render's text without a window: the characters the render would type
// into an empty plain view, in the form the view keeps them.
#include "documents/chunked_output.h"

#include <QImage>

#include <array>
#include <functional>

namespace brisolt {

// Called after each row with the row's number, for a progress display; may be empty.
using RowDone = std::function<void(int)>;

// The text file the window saves after a black-and-white render of the picture (32-bit RGB)
// into an empty plain view, byte for byte (plain_text_file.h).
void writeBlackAndWhiteTextFile(const QImage& picture, const std::array<char32_t, 5>& ramp, ChunkedOutput& output,
                                const RowDone& rowDone = {});

// The same text in UTF-8 with "\n" line breaks, each pixel's characters passed through
// `escape` first.
void writeBlackAndWhiteUtf8(const QImage& picture, const std::array<char32_t, 5>& ramp,
                            const std::function<QByteArray(const QByteArray&)>& escape, ChunkedOutput& output,
                            const RowDone& rowDone = {});

}  // namespace brisolt
