#pragma once
#include "engine/interfaces.h"
#include "ui/adapters/clocks.h"
#include "ui/adapters/event_loop.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace brisolt {

// Characters typed into a view and not yet inserted.
class PendingInput {
public:
    virtual ~PendingInput() = default;
    // Inserts what is queued. The view may hold back showing it until present().
    virtual void flush() = 0;
    // Shows what was inserted: the caret brought into sight, the view painted at the next run
    // of events.
    virtual void present() = 0;
    // How much a flush would insert, in units that each cost about the same: characters, or
    // runs of one format.
    virtual std::size_t pendingWork() const = 0;
};

// The message pump of a render. Nobody can look at a view between two pumps, so a pump may
// return at once while events were run only a few milliseconds ago; typed characters then
// stay queued. When it does run events, it first inserts everything queued, in order, as one
// batch per view, so no handler ever sees the view behind the render. A render thus costs
// close to what the views need to take their text, while input is still handled many times a
// second: events run once the time since the last run plus the expected cost of inserting
// the queue reaches a few tens of milliseconds.
//
// Showing the text is paced apart from input: laying out and painting long lines costs tens
// of milliseconds, so the views show what they took only every few hundred milliseconds,
// while input is still handled at every run of events.
class BatchingPump : public MessagePump {
public:
    // Both are kept by reference and must outlive the pump.
    BatchingPump(const FineClock& clock, EventLoop& events);
    void addInput(PendingInput* input) { inputs_.push_back(input); }
    void pump() override;
    // Inserts everything queued and shows it; called when a handler ends, as the event loop
    // would.
    void flush();
    // How long events may wait, at least and at most, before a pump runs them. Tests set 0 to
    // have events run at every clock check, whatever the machine's speed.
    void setEventIntervalBounds(std::int64_t shortestMs, std::int64_t longestMs);

private:
    std::size_t pendingWork() const;
    void insertQueued();
    void present();

    // Whole milliseconds since a reading of the clock, cut short as a millisecond timer would.
    std::int64_t msSince(std::int64_t thenNs) const;

    const FineClock& clock_;
    EventLoop& events_;
    std::vector<PendingInput*> inputs_;
    // When events last ended and the views were last shown; none before the first time.
    std::optional<std::int64_t> eventsEndedNs_;
    std::optional<std::int64_t> presentedNs_;
    double flushMsPerWork_;  // learnt from the flushes so far
    std::int64_t shortestIntervalMs_;
    std::int64_t longestIntervalMs_;
    std::int64_t intervalMs_ = 0;
    int callsBeforeClockCheck_ = 0;
};

}  // namespace brisolt
