#pragma once

namespace brisolt {

// Where the pump hands control to the user: the window's event loop, or a recording one in tests.
class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Runs the events that are waiting, and returns once none is left.
    virtual void runPendingEvents() = 0;
};

class QtEventLoop : public EventLoop {
public:
    void runPendingEvents() override;
};

}  // namespace brisolt
