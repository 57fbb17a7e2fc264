#pragma once
// Input arriving while the window is busy: a helper thread posts key releases to the window
// and clicks on a status panel at random moments every few milliseconds, as the system would,
// and the probe records how long each waited until the application handled it.
#include <QObject>

#include <QKeyEvent>
#include <QMouseEvent>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace brisolt::bench {

class InputProbe : public QObject {
public:
    InputProbe(QWidget* window, QWidget* clickTarget);
    ~InputProbe() override;

    void start();
    // Stops posting; what was posted and not yet handled is delivered before this returns.
    void stop();
    // From posting to handling, in milliseconds, of every event handled so far.
    const std::vector<double>& delaysMs() const { return delaysMs_; }
    // When the event that waited longest was posted, in seconds after start().
    double longestWaitPostedAtS() const;
    // The longest wait of the events handled before a moment (the render's return, say).
    double longestWaitHandledBeforeMs(std::chrono::steady_clock::time_point moment) const;

    // Has the helper thread post an Esc press and release to the window this long after start().
    void postEscapeAfter(std::chrono::milliseconds delay) { escapeAfter_ = delay; }
    // When the Esc was posted (valid once it was).
    std::chrono::steady_clock::time_point escapePostedAt() const { return escapePostedAt_; }
    bool escapePosted() const { return escapePosted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void post();

    QWidget* window_;
    QWidget* clickTarget_;
    std::vector<std::unique_ptr<QInputEvent>> prepared_;  // built here: events belong to this thread
    std::vector<std::chrono::steady_clock::time_point> postedAt_;
    std::vector<double> delaysMs_;
    std::vector<std::size_t> delayIndices_;  // which posted event each delay belongs to
    std::vector<std::chrono::steady_clock::time_point> handledAt_;
    std::chrono::steady_clock::time_point started_{};
    std::vector<bool> handled_;  // an ignored event travels on to the parents: count it once
    std::unique_ptr<QKeyEvent> escapePress_;
    std::unique_ptr<QKeyEvent> escape_;
    std::chrono::milliseconds escapeAfter_{-1};
    std::chrono::steady_clock::time_point escapePostedAt_{};
    std::atomic<bool> escapePosted_{false};
    std::atomic<bool> running_{false};
    std::atomic<std::size_t> posted_{0};
    std::thread poster_;
};

double percentile(std::vector<double> values, double fraction);

}  // namespace brisolt::bench
