/*
 * Measures input delay by sharing one set of arrays between two threads. The constructor builds
 * and stamps the events, a helper thread posts them and notes each posting time, and an
 * application-wide event filter recognises them by stamp and records the wait. start() is good for
 * one run, since posting moves the events out of their array. stop() must come before the results
 * are read as complete, because it drains what is still queued.
 */
#include "bench/input_probe.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <random>

namespace brisolt::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Probe events carry their index in the timestamp, above anything a real event would carry.
constexpr ulong probeStamp = 1ul << 40;
// Enough for several minutes of probing.
constexpr std::size_t capacity = 40000;

}  // namespace

InputProbe::InputProbe(QWidget* window, QWidget* clickTarget) : window_(window), clickTarget_(clickTarget)
{
    const QPointF middle(clickTarget->width() / 2.0, clickTarget->height() / 2.0);
    for (std::size_t i = 0; i < capacity; ++i) {
        std::unique_ptr<QInputEvent> event;
        if (i % 2 == 0) {
            event = std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        } else {
            event = std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, middle, clickTarget->mapToGlobal(middle),
                                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        }
        // The stamp doubles as the index: event 3 carries probeStamp + 3, and the filter subtracts
        // probeStamp to find its posting time. The Esc pair gets no such stamp, so it is never
        // counted as a probe.
        event->setTimestamp(probeStamp + i);
        prepared_.push_back(std::move(event));
    }
    // A key pressed and let go, as a keyboard sends it: the window counts a release only after
    // its press reached the window itself.
    escapePress_ = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    escape_ = std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    // Sized once here, so the helper thread can write its elements without the array moving under
    // the filter that reads them.
    postedAt_.resize(capacity);
    handled_.resize(capacity);
    qApp->installEventFilter(this);
}

InputProbe::~InputProbe()
{
    running_ = false;
    if (poster_.joinable())
        poster_.join();
}

void InputProbe::start()
{
    started_ = Clock::now();
    // Set before the thread starts, or the loop in post() could end at once.
    running_ = true;
    poster_ = std::thread([this] { post(); });
}

void InputProbe::post()
{
    // Every 3 to 9 ms, so the events fall at every phase of the window's work.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pauseUs(3000, 9000);
    const auto started = Clock::now();
    std::size_t next = 0;
    while (running_ && next < capacity) {
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
        if (escapeAfter_.count() >= 0 && !escapePosted_ && Clock::now() - started >= escapeAfter_) {
            // The time is written before the atomic flag, so whoever sees the flag set can read
            // the time.
            escapePostedAt_ = Clock::now();
            escapePosted_ = true;
            QCoreApplication::postEvent(window_, escapePress_.release());
            QCoreApplication::postEvent(window_, escape_.release());
            continue;
        }
        QObject* target = next % 2 == 0 ? static_cast<QObject*>(window_) : clickTarget_;
        // Noted before posting, as the event may be handled before postEvent returns.
        postedAt_[next] = Clock::now();
        QCoreApplication::postEvent(target, prepared_[next].release());
        posted_ = ++next;
    }
}

void InputProbe::stop()
{
    running_ = false;
    if (poster_.joinable())
        poster_.join();
    // The thread has been joined, so posted_ is final, and each turn delivers waiting events until
    // every one has its delay.
    while (delaysMs_.size() < posted_)
        QCoreApplication::processEvents();
}

bool InputProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) {
        const ulong stamp = static_cast<QInputEvent*>(event)->timestamp();
        if (stamp >= probeStamp && stamp < probeStamp + capacity && !handled_[stamp - probeStamp]) {
            handled_[stamp - probeStamp] = true;
            const std::chrono::duration<double, std::milli> waited = Clock::now() - postedAt_[stamp - probeStamp];
            delaysMs_.push_back(waited.count());
            delayIndices_.push_back(stamp - probeStamp);
            handledAt_.push_back(Clock::now());
        }
    }
    return QObject::eventFilter(watched, event);
}

double InputProbe::longestWaitPostedAtS() const
{
    if (delaysMs_.empty())
        return 0;
    // Delays stand in handling order, so delayIndices_ leads back to the posting time.
    const auto longest = std::max_element(delaysMs_.begin(), delaysMs_.end()) - delaysMs_.begin();
    return std::chrono::duration<double>(postedAt_[delayIndices_[longest]] - started_).count();
}

double InputProbe::longestWaitHandledBeforeMs(Clock::time_point moment) const
{
    double longest = 0;
    for (std::size_t i = 0; i < delaysMs_.size(); ++i) {
        if (handledAt_[i] < moment)
            longest = std::max(longest, delaysMs_[i]);
    }
    return longest;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank: for 200 values and 0.99, 197.01 + 0.5 gives index 197.
    const auto index = static_cast<std::size_t>(fraction * (values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace brisolt::bench
