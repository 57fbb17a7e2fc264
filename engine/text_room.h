#pragma once
// A render that would type more than its view has room for does not start: the machine would
// run out of memory part way, and take the program and every unsaved text with it.
#include "engine/interfaces.h"

#include <cstdint>

namespace brisolt {

// Throws Error naming the picture's size, the characters the render would type and how many
// fit, when the view has no room for `characters` more.
void requireRoomFor(std::int64_t characters, const TextView& view, int width, int height);

}  // namespace brisolt
