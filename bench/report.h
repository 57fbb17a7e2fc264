#pragma once
// One printed line per target: what was measured, the ratio against its bound, PASS or FAIL.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace brisolt::bench {

using WallClock = std::chrono::steady_clock;

inline double secondsSince(WallClock::time_point start)
{
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// The best of several runs: other programs share the machine, and they only ever slow a run
// down.
inline double bestSeconds(int runs, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = WallClock::now();
        run();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

// printf into a string, for the figures of a line.
template <typename... Values>
std::string format(const char* pattern, Values... values)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// A ratio that must stay at or below its bound (a cost against a reference cost).
inline bool reportAtMost(const std::string& target, const std::string& figures, double ratio, double bound)
{
    const bool pass = ratio <= bound;
    std::printf("%-44s %s  ratio %.2f (bound <= %.2f)  %s\n", target.c_str(), figures.c_str(), ratio, bound,
                pass ? "PASS" : "FAIL");
    std::fflush(stdout);
    return pass;
}

// Several measures of one figure: their median, which a verdict rests on, and the lowest and
// highest, printed beside it, for how much a busy machine moved them.
struct Spread {
    double median;
    double low;
    double high;
};

inline Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// " (0.93-1.41 over 7)": a spread as printed beside its median.
inline std::string spreadText(const Spread& spread, std::size_t count)
{
    return format(" (%.2f-%.2f over %zu)", spread.low, spread.high, count);
}

// A figure that must reach at least its bound (a rate).
inline bool reportAtLeast(const std::string& target, const std::string& figures, double value, double bound,
                          const std::string& unit)
{
    const bool pass = value >= bound;
    std::printf("%-44s %s  %.0f %s (bound >= %.0f)  %s\n", target.c_str(), figures.c_str(), value, unit.c_str(), bound,
                pass ? "PASS" : "FAIL");
    std::fflush(stdout);
    return pass;
}

}  // namespace brisolt::bench
