#include "ui/batching_pump.h"

#include <QCoreApplication>

#include <algorithm>

namespace brisolt {
namespace {

// Reading the clock costs more than a pixel, so it is read every so many calls.
constexpr int callsPerClockCheck = 64;
// Events wait this long at least, inserting the queue included, and longer while running
// them (painting, mostly) is slow, so that it takes at most about a third of a render; a key
// or a click is still handled within a tenth of a second.
constexpr qint64 shortestIntervalMs = 30;
constexpr qint64 longestIntervalMs = 60;
// Until a flush has been measured: about what inserting one run of the rich view costs.
constexpr double initialFlushMsPerWork = 0.003;
// The views show a render's progress this often: a few times a second reads as smooth, and
// each showing of long lines costs about what a few runs of events do.
constexpr qint64 presentIntervalMs = 500;

}  // namespace

BatchingPump::BatchingPump()
    : flushMsPerWork_(initialFlushMsPerWork), shortestIntervalMs_(shortestIntervalMs), longestIntervalMs_(longestIntervalMs)
{
}

void BatchingPump::setEventIntervalBounds(qint64 shortestMs, qint64 longestMs)
{
    shortestIntervalMs_ = shortestMs;
    longestIntervalMs_ = longestMs;
    intervalMs_ = shortestMs;
}

void BatchingPump::pump()
{
    if (--callsBeforeClockCheck_ > 0)
        return;
    callsBeforeClockCheck_ = callsPerClockCheck;
    const std::size_t work = pendingWork();
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() + work * flushMsPerWork_ < intervalMs_)
        return;

    QElapsedTimer flushing;
    flushing.start();
    insertQueued();
    if (work > 0) {
        // A running average, so one slow flush does not stall the next ones.
        const double measured = flushing.nsecsElapsed() / 1e6 / work;
        flushMsPerWork_ = 0.5 * (flushMsPerWork_ + measured);
    }
    const bool presenting = !sincePresented_.isValid() || sincePresented_.elapsed() >= presentIntervalMs;
    if (presenting) {
        present();
        sincePresented_.start();
    }
    QElapsedTimer events;
    events.start();
    QCoreApplication::processEvents();
    // A run that painted is no measure of the others, and the next run comes soon after it,
    // so that input waiting behind the painting is handled soon.
    if (presenting)
        intervalMs_ = shortestIntervalMs_;
    else
        intervalMs_ = std::clamp(2 * events.elapsed(), shortestIntervalMs_, longestIntervalMs_);
    sinceEvents_.start();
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
