#pragma once
// The memory the machine can give the program now, so that a render too large for it is
// refused before it starts rather than exhausting the machine part way.
#include <cstdint>
#include <optional>

namespace brisolt {

class AvailableMemory {
public:
    virtual ~AvailableMemory() = default;
    // Bytes that can be had without swapping, or nothing when the system does not say.
    virtual std::optional<std::int64_t> bytes() const = 0;
};

// Linux's own estimate: MemAvailable in /proc/meminfo, read afresh at each call.
class SystemMemory : public AvailableMemory {
public:
    std::optional<std::int64_t> bytes() const override;
};

// What a view costs a character of text, as measured on the views filled by the renders.
struct TextCost {
    std::int64_t bytesPerCharacter;
};
// The colour view: a character format and its layout for every character of a colour a pixel
// (about 300 bytes at 1920 x 1080, 440 at 320 x 240).
inline constexpr TextCost colourViewCost{450};
// The plain view: the text in UTF-16 and its lines' layouts (about 7 bytes), with room for the
// text's buffer growing.
inline constexpr TextCost plainViewCost{12};

// How many more characters a view of that cost can take in the memory available, its text
// already there included: a quarter of the memory is kept back for the rest of the system and
// the program, and as the text's buffer grows it is copied whole (4 bytes a character). Nothing
// known of the memory: no bound.
std::int64_t charactersThatFit(std::optional<std::int64_t> availableBytes, std::int64_t charactersInView,
                               TextCost cost);

}  // namespace brisolt
