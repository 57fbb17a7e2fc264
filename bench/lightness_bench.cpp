// The lightness of every 24-bit colour, on one core: colours per second.
#include "bench/report.h"
#include "engine/tone_ramp.h"

#include <cstdint>

using namespace brisolt;
using namespace brisolt::bench;

int main()
{
    constexpr std::uint32_t colours = 1u << 24;
    // The sum of all results is printed, so the compiler cannot drop any of the work.
    std::uint64_t sink = 0;
    const double seconds = bestSeconds(5, [&] {
        std::uint64_t sum = 0;
        for (std::uint32_t colour = 0; colour < colours; ++colour)
            sum += static_cast<std::uint32_t>(lightnessOf(colour));
        sink += sum;
    });
    const double rate = colours / seconds;
    char figures[160];
    std::snprintf(figures, sizeof figures, "%u colours in %.4f s (sum %llu):", colours, seconds,
                  static_cast<unsigned long long>(sink / 5));
    return reportAtLeast("6 lightness, all colours, one core", figures, rate / 1e6, 200, "M colours/s") ? 0 : 1;
}
