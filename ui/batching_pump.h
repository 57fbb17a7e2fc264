#pragma once
#include "interfaces.h"

#include <QElapsedTimer>

#include <vector>

namespace brisolt {

// Characters typed into a view and not yet inserted.
class PendingInput {
public:
    virtual ~PendingInput() = default;
    virtual void flush() = 0;
};

// The message pump of a render. Nobody can look at a view between two pumps, so a pump may
// return at once while events were run only a few milliseconds ago; typed characters then
// stay queued. When it does run events, it first inserts everything queued, in order, as one
// batch per view, so no handler ever sees the view behind the render. A render thus costs
// close to what the views need to take their text, while input is still handled many times a
// second.
class BatchingPump : public MessagePump {
public:
    void addInput(PendingInput* input) { inputs_.push_back(input); }
    void pump() override;
    // Inserts everything queued; also called when a handler ends, as the event loop would.
    void flush();

private:
    std::vector<PendingInput*> inputs_;
    QElapsedTimer sinceEvents_;
    qint64 intervalMs_ = 0;
    int callsBeforeClockCheck_ = 0;
};

}  // namespace brisolt
