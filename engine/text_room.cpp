/*
 * Compares a render's character count with the room its view reports, and throws when the count is
 * larger.
 */
#include "engine/text_room.h"

#include "base/errors.h"

#include <string>

namespace brisolt {

void requireRoomFor(std::int64_t characters, const TextView& view, int width, int height)
{
    const std::int64_t room = view.roomForCharacters();
    // An exact fit passes: with room for 100, 101 characters throw.
    if (characters <= room)
        return;
    throw Error("Not enough memory to render a " + std::to_string(width) + "x" + std::to_string(height)
                + " picture: it needs " + std::to_string(characters) + " characters and only " + std::to_string(room)
                + " fit");
}

}  // namespace brisolt
