#pragma once
// The bytes of a text made of a few pieces repeated (StyledRuns::pieces()): each piece encoded
// once, then its bytes copied wherever it comes, so that writing the text costs a copy a piece.
#include "documents/chunked_output.h"

#include <QByteArray>

#include <cstdint>
#include <span>
#include <vector>

namespace brisolt {

class EncodedPieces {
public:
    EncodedPieces() = default;
    // bytes: each piece's bytes, at most 256 pieces.
    explicit EncodedPieces(std::vector<QByteArray> bytes);

    // The bytes of piece order[0], then of piece order[1], and so on.
    void write(std::span<const std::uint8_t> order, ChunkedOutput& output) const;

private:
    std::vector<QByteArray> bytes_;
    qsizetype longest_ = 0;
    // When every piece is two bytes, as a one-byte code page makes a pixel typed twice: each
    // piece as one two-byte store.
    std::vector<std::uint16_t> pairs_;
};

}  // namespace brisolt
