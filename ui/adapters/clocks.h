#pragma once
#include "engine/colour_interfaces.h"

#include <QElapsedTimer>

namespace brisolt {

// A clock fine enough to time one insertion of queued characters, which takes microseconds:
// the pump learns from such timings what inserting costs.
class FineClock {
public:
    virtual ~FineClock() = default;
    // Nanoseconds from any fixed start; only differences are used.
    virtual std::int64_t nowNs() const = 0;
};

// Elapsed times come from the monotonic clock, so a clock change or a switch to summer time
// during a render does not show as time spent.
class SteadyClock : public Clock, public FineClock {
public:
    SteadyClock() : startMs_(coarseMs()) { timer_.start(); }
    // The colour render reads it before every pixel to show whole seconds: the system's coarse
    // clock, a few milliseconds fine, costs a fraction of the fine one.
    std::int64_t nowMs() const override { return coarseMs() - startMs_; }
    std::int64_t nowNs() const override { return timer_.nsecsElapsed(); }

private:
    static std::int64_t coarseMs();

    QElapsedTimer timer_;
    std::int64_t startMs_;
};

}  // namespace brisolt
