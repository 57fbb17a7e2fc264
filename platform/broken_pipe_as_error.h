#pragma once
// A write to a FIFO or socket whose reader has gone raises SIGPIPE, which ends the program by
// default: the window with all its text, for a reader that stopped early. While a
// BrokenPipeAsError lives, the calling thread holds the signal back, so such a write fails with
// EPIPE and is reported like any other write error; a signal raised meanwhile is taken off
// before the thread's mask is restored.
#include <csignal>

namespace brisolt {

class BrokenPipeAsError {
public:
    BrokenPipeAsError();
    ~BrokenPipeAsError();
    BrokenPipeAsError(const BrokenPipeAsError&) = delete;
    BrokenPipeAsError& operator=(const BrokenPipeAsError&) = delete;

private:
    sigset_t previousMask_{};
    // One that was waiting already is not ours to take.
    bool wasPending_ = false;
};

}  // namespace brisolt
