#pragma once
// Decoding one WMF record.
#include "pictures/metafile/byte_reader.h"
#include "pictures/metafile/record_sink.h"

#include <cstdint>

namespace brisolt::metafile {

// `p` starts at the record's first parameter, after its size and function. Records that
// cannot be drawn with QPainter are passed over; a field that does not fit refuses the file.
void decodeWmfRecord(std::uint16_t function, const Fields& p, RecordSink& sink);

}  // namespace brisolt::metafile
