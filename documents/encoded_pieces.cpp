/*
 * Lays the pieces' bytes end to end in the output: the constructor measures them, then write()
 * makes room once and copies through a bare pointer.
 */
#include "documents/encoded_pieces.h"

#include <algorithm>
#include <cstring>

namespace brisolt {

EncodedPieces::EncodedPieces(std::vector<QByteArray> bytes) : bytes_(std::move(bytes))
{
    bool allTwoBytes = !bytes_.empty();
    for (const QByteArray& piece : bytes_) {
        longest_ = std::max(longest_, piece.size());
        allTwoBytes = allTwoBytes && piece.size() == 2;
    }
    if (!allTwoBytes)
        return;
    pairs_.resize(bytes_.size());
    // Copied as memory here and in write(), so the two bytes keep their order on any machine.
    for (std::size_t i = 0; i < bytes_.size(); ++i)
        std::memcpy(&pairs_[i], bytes_[i].constData(), 2);
}

void EncodedPieces::write(std::span<const std::uint8_t> order, ChunkedOutput& output) const
{
    // Room for the worst case: pieces of 1 and 3 bytes in an order of 4 ask for 12. The indices go
    // unchecked, so each must be below the number of pieces.
    output.ensure(longest_ * qsizetype(order.size()));
    char* out = output.next();
    if (!pairs_.empty()) {
        for (const std::uint8_t piece : order) {
            std::memcpy(out, &pairs_[piece], 2);
            out += 2;
        }
    } else {
        for (const std::uint8_t piece : order) {
            const QByteArray& bytes = bytes_[piece];
            std::memcpy(out, bytes.constData(), std::size_t(bytes.size()));
            out += bytes.size();
        }
    }
    output.advance(out);
}

}  // namespace brisolt
