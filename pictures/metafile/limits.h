#pragma once
// How much of a metafile the program takes: a file holding more records, or more points and
// characters in its drawing records, than these is refused, since drawing it could take
// unbounded time.
#include <cstdint>

namespace brisolt::metafile {

inline constexpr std::int64_t largestRecordCount = 1'000'000;
inline constexpr std::int64_t largestPointCount = 1'000'000;

}  // namespace brisolt::metafile
