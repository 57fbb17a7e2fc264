/*
 * Runs the calling thread's pending Qt events, their handlers included, before returning.
 */
#include "ui/adapters/event_loop.h"

#include <QCoreApplication>

namespace brisolt {

void QtEventLoop::runPendingEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace brisolt
