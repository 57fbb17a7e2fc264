/*
 * The constructor notes whether SIGPIPE is already pending before it blocks the signal; the
 * destructor consumes one raised since then while it is still blocked, and puts the old mask back
 * last.
 */
#include "platform/broken_pipe_as_error.h"

#include <pthread.h>

#include <ctime>

namespace brisolt {
namespace {

sigset_t brokenPipe()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

bool brokenPipePending()
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

BrokenPipeAsError::BrokenPipeAsError() : wasPending_(brokenPipePending())
{
    const sigset_t set = brokenPipe();
    pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
}

BrokenPipeAsError::~BrokenPipeAsError()
{
    if (!wasPending_ && brokenPipePending()) {
        const sigset_t set = brokenPipe();
        // A zero timeout makes sigtimedwait poll instead of wait.
        const timespec noWait{};
        sigtimedwait(&set, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace brisolt
