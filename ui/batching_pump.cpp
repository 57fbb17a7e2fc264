#include "batching_pump.h"

#include <QCoreApplication>

#include <algorithm>

namespace brisolt {
namespace {

// Reading the clock costs more than a pixel, so it is read every so many calls.
constexpr int callsPerClockCheck = 64;
// Events run at least this often, so a key or a click is handled within a tenth of a second
// even when painting the views is slow.
constexpr qint64 shortestIntervalMs = 10;
constexpr qint64 longestIntervalMs = 30;

}  // namespace

void BatchingPump::pump()
{
    if (--callsBeforeClockCheck_ > 0)
        return;
    callsBeforeClockCheck_ = callsPerClockCheck;
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < intervalMs_)
        return;

    QElapsedTimer cost;
    cost.start();
    flush();
    QCoreApplication::processEvents();
    // Insertion and painting take at most about a third of a render's time.
    intervalMs_ = std::clamp(2 * cost.elapsed(), shortestIntervalMs, longestIntervalMs);
    sinceEvents_.start();
}

void BatchingPump::flush()
{
    for (PendingInput* input : inputs_)
        input->flush();
}

}  // namespace brisolt
