/*
 * Runs the window's handlers one inside another if need be, holding back their errors until their
 * typed text is in and a close until the pumping ones are done.
 */
#include "ui/handler_boundary.h"

#include "ui/adapters/engine_bindings.h"
#include "ui/dialogs.h"
#include "ui/error_report.h"

#include <QTimer>
#include <QWidget>

#include <exception>

namespace brisolt {

HandlerBoundary::HandlerBoundary(QWidget& window, Dialogs& dialogs, BatchingPump& pump)
    : window_(window), dialogs_(dialogs), pump_(pump)
{
}

void HandlerBoundary::run(const std::function<void()>& body)
{
    if (ending_)
        return;
    std::exception_ptr error;
    try {
        body();
    } catch (...) {
        error = std::current_exception();
    }
    // What the handler typed last is inserted before anything else runs, as the event loop
    // would deliver it.
    pump_.flush();
    if (error) {
        if (const auto text = reportTextOf(error))
            dialogs_.showError(&window_, *text);
    }
}

void HandlerBoundary::runPumping(const std::function<void()>& body)
{
    ++runningPumpingHandlers_;
    run(body);
    --runningPumpingHandlers_;
    // With two handlers nested, the inner one leaves the count at 1 and the outer brings it to 0.
    // The close is queued, so it runs from the event loop and not inside this call.
    if (runningPumpingHandlers_ == 0 && closeRequested_)
        QTimer::singleShot(0, &window_, &QWidget::close);
}

bool HandlerBoundary::closeWaitsForHandlers()
{
    if (runningPumpingHandlers_ == 0)
        return false;
    closeRequested_ = true;
    return true;
}

}  // namespace brisolt
