#include "formats/rtf_source.h"

#include <algorithm>
#include <charconv>

namespace brisolt {

RtfSource::RtfSource(std::function<void(QByteArrayView)> write) : write_(std::move(write))
{
    bytes_.reserve(pieceSize + 2 * rtfLineLength);
}

void RtfSource::append(std::string_view piece, Piece kind)
{
    if (kind == Piece::text)
        endWordBeforeText();
    // A control word keeps room for the space that may have to follow it.
    const std::ptrdiff_t room = kind == Piece::word ? 1 : 0;
    if (lineLength_ > 0 && lineLength_ + std::ptrdiff_t(piece.size()) + room > rtfLineLength) {
        bytes_ += '\n';
        lineLength_ = 0;
    }
    bytes_.append(piece);
    lineLength_ += std::ptrdiff_t(piece.size());
    delimiterDue_ = kind == Piece::word;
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

void RtfSource::word(std::string_view name)
{
    char buffer[32] = {'\\'};
    const char* end = std::copy(name.begin(), name.end(), buffer + 1);
    append({buffer, std::size_t(end - buffer)}, Piece::word);
}

void RtfSource::word(std::string_view name, int value)
{
    char buffer[32] = {'\\'};
    char* end = std::copy(name.begin(), name.end(), buffer + 1);
    end = std::to_chars(end, buffer + sizeof buffer, value).ptr;
    append({buffer, std::size_t(end - buffer)}, Piece::word);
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

void RtfSource::endWordBeforeText()
{
    if (delimiterDue_) {
        bytes_ += ' ';
        ++lineLength_;
        delimiterDue_ = false;
    }
}

}  // namespace brisolt
