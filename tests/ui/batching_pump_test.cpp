// The render's message pump on a clock that moves only when told, with events and queued views
// that only record what happens to them.
#include "ui/adapters/batching_pump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brisolt {
namespace {

using Log = std::vector<std::string>;

constexpr std::int64_t nsPerMs = 1'000'000;
constexpr int callsPerClockCheck = 64;

class ManualFineClock : public FineClock {
public:
    std::int64_t nowNs() const override
    {
        ++reads;
        return now;
    }
    std::int64_t now = 7 * 1000 * nsPerMs;
    mutable int reads = 0;
};

// Runs of events that take as long as told.
class RecordingEventLoop : public EventLoop {
public:
    RecordingEventLoop(Log& log, ManualFineClock& clock) : log_(log), clock_(clock) {}
    void runPendingEvents() override
    {
        log_.push_back("events");
        clock_.now += takesMs * nsPerMs;
        ++runs;
    }
    std::int64_t takesMs = 0;
    int runs = 0;

private:
    Log& log_;
    ManualFineClock& clock_;
};

// A view's queue of typed characters, each costing one unit of work, and a flush as long as told.
class FakeInput : public PendingInput {
public:
    FakeInput(std::string name, Log& log, ManualFineClock& clock) : name_(std::move(name)), log_(log), clock_(clock) {}
    void flush() override
    {
        log_.push_back(name_ + " flush");
        clock_.now += flushNs;
        queued = 0;
    }
    void present() override { log_.push_back(name_ + " present"); }
    std::size_t pendingWork() const override { return queued; }
    std::size_t queued = 0;
    std::int64_t flushNs = 0;

private:
    std::string name_;
    Log& log_;
    ManualFineClock& clock_;
};

class Pump : public ::testing::Test {
protected:
    Pump()
    {
        pump.addInput(&plain);
        pump.addInput(&rich);
    }

    // Pumps as often as a render does between two clock checks, so the clock is checked once.
    bool eventsRunAtNextCheck()
    {
        const int before = events.runs;
        for (int call = 0; call < callsPerClockCheck; ++call)
            pump.pump();
        return events.runs > before;
    }
    void advanceMs(std::int64_t ms) { clock.now += ms * nsPerMs; }

    Log log;
    ManualFineClock clock;
    RecordingEventLoop events{log, clock};
    FakeInput plain{"plain", log, clock};
    FakeInput rich{"rich", log, clock};
    BatchingPump pump{clock, events};
};

TEST_F(Pump, ReadsTheClockOnlyOnceEverySixtyFourCalls)
{
    pump.setEventIntervalBounds(0, 0);
    for (int check = 1; check <= 3; ++check) {
        pump.pump();
        EXPECT_EQ(events.runs, check) << "the call that checks the clock runs events at once";
        const int reads = clock.reads;
        for (int call = 1; call < callsPerClockCheck; ++call)
            pump.pump();
        EXPECT_EQ(clock.reads, reads) << "calls between two checks read no clock";
        EXPECT_EQ(events.runs, check);
    }
}

TEST_F(Pump, InsertsEveryQueueBeforeEventsRunAndShowsThemOnTheFirstRun)
{
    plain.queued = 10;
    rich.queued = 20;
    ASSERT_TRUE(eventsRunAtNextCheck());
    EXPECT_EQ(log, (Log{"plain flush", "rich flush", "plain present", "rich present", "events"}));

    // Later runs, until the views are next shown, insert without showing.
    log.clear();
    rich.queued = 5;
    advanceMs(30);
    ASSERT_TRUE(eventsRunAtNextCheck());
    EXPECT_EQ(log, (Log{"plain flush", "rich flush", "events"}));
}

TEST_F(Pump, FlushInsertsAndShowsWithoutRunningEvents)
{
    plain.queued = 3;
    pump.flush();
    EXPECT_EQ(log, (Log{"plain flush", "rich flush", "plain present", "rich present"}));
    EXPECT_EQ(events.runs, 0);
}

TEST_F(Pump, ShowsTheViewsEveryHalfSecondWhileEventsRunOften)
{
    pump.setEventIntervalBounds(0, 0);
    struct Step {
        std::int64_t afterMs;
        bool presents;
    };
    // Counted from the end of the last showing: the first run shows, then every 500 ms.
    const Step steps[] = {{0, true}, {100, false}, {399, false}, {1, true}, {499, false}, {1, true}};
    for (const Step& step : steps) {
        advanceMs(step.afterMs);
        log.clear();
        ASSERT_TRUE(eventsRunAtNextCheck());
        const bool presented = std::find(log.begin(), log.end(), "plain present") != log.end();
        EXPECT_EQ(presented, step.presents) << "after " << step.afterMs << " ms";
    }
}

struct WaitCase {
    const char* name;
    std::int64_t elapsedMs;
    std::size_t queued;  // at the initial cost of 0.003 ms each
    bool eventsRun;
};

class EventsWait : public Pump, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(EventsWait, UntilTheIntervalHasPassedQueueIncluded)
{
    ASSERT_TRUE(eventsRunAtNextCheck());  // the first check always runs events
    plain.queued = GetParam().queued;
    advanceMs(GetParam().elapsedMs);
    EXPECT_EQ(eventsRunAtNextCheck(), GetParam().eventsRun);
}

INSTANTIATE_TEST_SUITE_P(Intervals, EventsWait, ::testing::Values(
    WaitCase{"JustBeforeTheShortestInterval", 19, 0, false},
    WaitCase{"AtTheShortestInterval", 20, 0, true},
    WaitCase{"QueueCostReachingTheInterval", 17, 1000, true},
    WaitCase{"QueueCostShortOfTheInterval", 16, 1000, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct EventRun {
    std::int64_t afterMs;
    std::int64_t eventsTakeMs;
};

struct IntervalCase {
    const char* name;
    std::vector<EventRun> runs;  // after the first run, which shows the views
    std::int64_t intervalMs;
};

class EventInterval : public Pump, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(EventInterval, IsTwiceTheLastRunWithinItsBoundsAndShortestAfterShowing)
{
    ASSERT_TRUE(eventsRunAtNextCheck());
    for (const EventRun& run : GetParam().runs) {
        advanceMs(run.afterMs);
        events.takesMs = run.eventsTakeMs;
        ASSERT_TRUE(eventsRunAtNextCheck());
    }
    events.takesMs = 0;
    advanceMs(GetParam().intervalMs - 1);
    EXPECT_FALSE(eventsRunAtNextCheck());
    advanceMs(1);
    EXPECT_TRUE(eventsRunAtNextCheck());
}

INSTANTIATE_TEST_SUITE_P(Learning, EventInterval, ::testing::Values(
    IntervalCase{"QuickEventsKeepTheShortest", {{30, 5}}, 20},
    IntervalCase{"SlowEventsLengthenIt", {{30, 15}}, 30},
    IntervalCase{"VerySlowEventsStopAtTheLongest", {{30, 45}}, 40},
    IntervalCase{"ARunThatShowsResetsIt", {{30, 45}, {500, 45}}, 20}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlushCostCase {
    const char* name;
    std::int64_t flushNs;
    std::size_t flushed;
    std::size_t queuedNext;
    std::int64_t elapsedMs;
    bool eventsRun;
};

class FlushCost : public Pump, public ::testing::WithParamInterface<FlushCostCase> {};

// The cost learnt is the mean of the one so far and the flush measured: it decides whether the
// next queue brings events forward.
TEST_P(FlushCost, IsLearntFromFlushesOfMicroseconds)
{
    const FlushCostCase& c = GetParam();
    ASSERT_TRUE(eventsRunAtNextCheck());
    rich.queued = c.flushed;
    rich.flushNs = c.flushNs;
    advanceMs(30);
    ASSERT_TRUE(eventsRunAtNextCheck());
    rich.flushNs = 0;
    rich.queued = c.queuedNext;
    advanceMs(c.elapsedMs);
    EXPECT_EQ(eventsRunAtNextCheck(), c.eventsRun);
}

INSTANTIATE_TEST_SUITE_P(Measured, FlushCost, ::testing::Values(
    // 0.005 ms each learnt as 0.004: 2500 queued cost 10 ms. Lost to a millisecond clock, the
    // cost would fall to 0.0015 and events wait.
    FlushCostCase{"HalfAMillisecondForAHundred", 500'000, 100, 2500, 10, true},
    // 0.0001 ms each learnt as 0.00155: 2000 queued cost 3.1 ms, no longer the initial 6.
    FlushCostCase{"AFastFlushLowersTheCost", 100'000, 1000, 2000, 15, false},
    // 0.01 ms each learnt as 0.0065: 1000 queued cost 6.5 ms.
    FlushCostCase{"ASlowFlushCountsHalf", 10 * nsPerMs, 1000, 1000, 14, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
