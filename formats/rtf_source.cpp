#include "formats/rtf_source.h"

#include <algorithm>

namespace brisolt {

RtfSource::RtfSource(std::function<void(QByteArrayView)> write) : write_(std::move(write))
{
    bytes_.reserve(pieceSize + 2 * rtfLineLength);
}

void RtfSource::text(const char16_t* units, std::ptrdiff_t count)
{
    endWordBeforeText();
    while (count > 0) {
        if (lineLength_ >= rtfLineLength) {
            bytes_ += '\n';
            lineLength_ = 0;
        }
        const std::ptrdiff_t take = std::min(count, rtfLineLength - lineLength_);
        for (std::ptrdiff_t i = 0; i < take; ++i)
            bytes_ += char(units[i]);
        units += take;
        count -= take;
        lineLength_ += take;
    }
}

void RtfSource::endLine()
{
    bytes_ += '\n';
    lineLength_ = 0;
    delimiterDue_ = false;
}

void RtfSource::handOn()
{
    if (bytes_.empty())
        return;
    write_(QByteArrayView(bytes_.data(), qsizetype(bytes_.size())));
    bytes_.clear();
}

}  // namespace brisolt
