/*
 * Turns the coarse monotonic clock's reading into whole milliseconds: 12 s and 345,678,901 ns give
 * 12345.
 */
#include "ui/adapters/clocks.h"

#include <ctime>

namespace brisolt {

std::int64_t SteadyClock::coarseMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace brisolt
