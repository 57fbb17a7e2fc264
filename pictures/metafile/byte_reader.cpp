/*
 * Raises the refusal error and reads floats from checked 32-bit fields.
 */
#include "pictures/metafile/byte_reader.h"

#include "base/errors.h"

#include <cstring>

namespace brisolt::metafile {

void refuse()
{
    throw Error("Metafile is not valid");
}

float Fields::f32(std::int64_t at) const
{
    const std::uint32_t bits = u32(at);
    float value;
    // Copies the bits; converting the number would turn 0x3F800000 into about 1.07e9 instead of
    // 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace brisolt::metafile
