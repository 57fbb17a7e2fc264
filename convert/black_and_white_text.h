#pragma once
// The black-and-white render's text for a screen: the characters the render would type into
// an empty plain view, as the view keeps them, in UTF-8 with "\n" line breaks. Its file, as
// the window saves it, is written through the plain text row of the save formats.
#include "convert/black_and_white_runs.h"
#include "documents/chunked_output.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <functional>

namespace brisolt {

// escape: applied to the UTF-8 of what is typed for each lightness (which may hold a line break).
void writeBlackAndWhiteUtf8(const QImage& picture, const std::array<char32_t, 5>& ramp,
                            const std::function<QByteArray(const QByteArray&)>& escape, ChunkedOutput& output,
                            const RowDone& rowDone = {});

}  // namespace brisolt
