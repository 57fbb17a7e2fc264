#pragma once
// The largest picture any loader accepts. A header that claims more is refused before
// anything is allocated for its pixels: at 4 bytes a pixel, a picture costs at most 256 MiB.
#include <cstdint>

namespace brisolt {

inline constexpr std::int64_t largestPictureSide = 32767;
inline constexpr std::int64_t largestPicturePixels = 64 * 1024 * 1024;

}  // namespace brisolt
