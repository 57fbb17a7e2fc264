#pragma once
// Where a handler of the window runs: its errors become the error report, what it typed is
// inserted when it ends, and the window does not close under a handler that is still pumping.
#include <functional>

class QWidget;

namespace brisolt {

class BatchingPump;
class Dialogs;

class HandlerBoundary {
public:
    // The window, the dialogs and the pump are kept by reference and must outlive the boundary.
    HandlerBoundary(QWidget& window, Dialogs& dialogs, BatchingPump& pump);

    // Runs one handler: its errors become the error report, and what it typed is inserted.
    void run(const std::function<void()>& body);
    // Runs a handler that pumps messages, so that other handlers and a close may come meanwhile.
    void runPumping(const std::function<void()>& body);
    // Whether a close asked for now has to wait: true while a pumping handler runs, and the
    // window then closes once the last of them has ended.
    bool closeWaitsForHandlers();
    // The program is ending: no handler runs any more, whatever events still come.
    void end() { ending_ = true; }

private:
    QWidget& window_;
    Dialogs& dialogs_;
    BatchingPump& pump_;
    int runningPumpingHandlers_ = 0;
    bool closeRequested_ = false;
    bool ending_ = false;
};

}  // namespace brisolt
