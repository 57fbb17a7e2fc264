/*
 * Gathers RTF source in a presized string, where used_ counts the bytes filled.
 */
#include "formats/rtf_source.h"

#include <algorithm>

namespace brisolt {

RtfSource::RtfSource(std::function<void(QByteArrayView)> write)
    : write_(std::move(write)), bytes_(pieceSize + 2 * rtfLineLength, '\0')
{
}

// Takes the larger size, so a piece longer than doubling provides still fits.
void RtfSource::grow(std::size_t bytes)
{
    bytes_.resize(std::max(2 * bytes_.size(), used_ + bytes));
}

void RtfSource::handOn()
{
    if (used_ == 0)
        return;
    write_(QByteArrayView(bytes_.data(), qsizetype(used_)));
    used_ = 0;
}

}  // namespace brisolt
