#pragma once
#include <cstdint>

namespace brisolt {

// The cancel request: set to 1 when Esc is released on the window itself, read and cleared
// by the colour render. One program-wide byte, touched only on the GUI thread.
inline std::uint8_t StopFlag = 0;

}  // namespace brisolt
