#pragma once
#include <cstdint>
#include <string>

namespace brisolt {

// Strict conversion of a field's text: optional leading blanks, an optional sign, then
// decimal digits or "$" and hexadecimal digits, within the signed 32-bit range. Anything
// else (an empty text, a trailing blank, an overflow) throws Error
// "'<text>' is not a valid integer value".
std::int32_t textToInteger(const std::string& text);

}  // namespace brisolt
