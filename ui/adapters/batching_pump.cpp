#include "ui/adapters/batching_pump.h"

#include <algorithm>

namespace brisolt {
namespace {

// Reading the clock costs more than a pixel, so it is read every so many calls.
constexpr int callsPerClockCheck = 64;
// Events wait this long at least, inserting the queue included, and longer while running
// them (painting, mostly) is slow, so that it takes at most about a third of a render; a key
// or a click is still handled within a tenth of a second, also with another busy program
// beside the window.
constexpr std::int64_t shortestIntervalMs = 20;
constexpr std::int64_t longestIntervalMs = 40;
// Until a flush has been measured: about what inserting one run of the rich view costs.
constexpr double initialFlushMsPerWork = 0.003;
// The views show a render's progress this often: a few times a second reads as smooth, and
// each showing of long lines costs about what a few runs of events do.
constexpr std::int64_t presentIntervalMs = 500;
constexpr std::int64_t nsPerMs = 1'000'000;

}  // namespace

BatchingPump::BatchingPump(const FineClock& clock, EventLoop& events)
    : clock_(clock), events_(events), flushMsPerWork_(initialFlushMsPerWork), shortestIntervalMs_(shortestIntervalMs),
      longestIntervalMs_(longestIntervalMs)
{
}

void BatchingPump::setEventIntervalBounds(std::int64_t shortestMs, std::int64_t longestMs)
{
    shortestIntervalMs_ = shortestMs;
    longestIntervalMs_ = longestMs;
    intervalMs_ = shortestMs;
}

std::int64_t BatchingPump::msSince(std::int64_t thenNs) const
{
    return (clock_.nowNs() - thenNs) / nsPerMs;
}

void BatchingPump::pump()
{
    if (--callsBeforeClockCheck_ > 0)
        return;
    callsBeforeClockCheck_ = callsPerClockCheck;
    const std::size_t work = pendingWork();
    if (eventsEndedNs_ && msSince(*eventsEndedNs_) + work * flushMsPerWork_ < intervalMs_)
        return;

    const std::int64_t flushStartNs = clock_.nowNs();
    insertQueued();
    if (work > 0) {
        // A running average, so one slow flush does not stall the next ones.
        const double measured = static_cast<double>(clock_.nowNs() - flushStartNs) / nsPerMs / work;
        flushMsPerWork_ = 0.5 * (flushMsPerWork_ + measured);
    }
    const bool presenting = !presentedNs_ || msSince(*presentedNs_) >= presentIntervalMs;
    if (presenting) {
        present();
        presentedNs_ = clock_.nowNs();
    }
    const std::int64_t eventsStartNs = clock_.nowNs();
    events_.runPendingEvents();
    // A run that painted is no measure of the others, and the next run comes soon after it,
    // so that input waiting behind the painting is handled soon.
    if (presenting)
        intervalMs_ = shortestIntervalMs_;
    else
        intervalMs_ = std::clamp(2 * msSince(eventsStartNs), shortestIntervalMs_, longestIntervalMs_);
    eventsEndedNs_ = clock_.nowNs();
}

void BatchingPump::flush()
{
    insertQueued();
    present();
}

void BatchingPump::insertQueued()
{
    for (PendingInput* input : inputs_)
        input->flush();
}

void BatchingPump::present()
{
    for (PendingInput* input : inputs_)
        input->present();
}

std::size_t BatchingPump::pendingWork() const
{
    std::size_t work = 0;
    for (const PendingInput* input : inputs_)
        work += input->pendingWork();
    return work;
}

}  // namespace brisolt
