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

// What a render's text costs its view at the peak of the render: a part whatever its size,
// and a part a character. Measured on the window's renders of a colour a pixel.
struct TextCost {
    std::int64_t fixedBytes;
    std::int64_t bytesPerCharacter;
};
// The colour view: the text in UTF-16, a colour of 4 bytes a character beside it, and the
// lines' layouts; both buffers are copied as they grow (about 13 bytes a character at the
// peak of a 6000 x 4000 render), with room to spare.
inline constexpr TextCost colourViewCost{0, 24};
// The plain view: the text in UTF-16 and its lines' layouts (4.5 to 5.4 bytes at its peak from
// 615,000 to 24 million characters), with room to spare.
inline constexpr TextCost plainViewCost{0, 12};

// How many more characters a view of that cost can take in the memory available, its text
// already there included: a quarter of the memory is kept back for the rest of the system and
// the program, and as the text's buffer grows it is copied whole (4 bytes a character). Nothing
// known of the memory: no bound.
std::int64_t charactersThatFit(std::optional<std::int64_t> availableBytes, std::int64_t charactersInView,
                               TextCost cost);

}  // namespace brisolt
