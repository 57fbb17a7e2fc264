/*
 * Decodes a field's first character when its text is set, so later reads just return the stored
 * one.
 */
#include "engine/stand_ins.h"

#include "engine/tone_ramp.h"

#include <utility>

namespace brisolt {

StoredField::StoredField(std::string text) : text_(std::move(text)), first_(brisolt::firstCharacter(text_)) {}

void StoredField::setText(std::string text)
{
    text_ = std::move(text);
    first_ = brisolt::firstCharacter(text_);
}

}  // namespace brisolt
