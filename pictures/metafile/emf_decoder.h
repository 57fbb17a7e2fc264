#pragma once
// Decoding one EMF record.
#include "pictures/metafile/byte_reader.h"
#include "pictures/metafile/record_sink.h"

#include <cstdint>

namespace brisolt::metafile {

// `r` is the whole record, type and size included: EMF offsets count from its start. Records
// that cannot be drawn with QPainter are passed over; a field that does not fit refuses the
// file.
void decodeEmfRecord(std::uint32_t type, const Fields& r, RecordSink& sink);

}  // namespace brisolt::metafile
