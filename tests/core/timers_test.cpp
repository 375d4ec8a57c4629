#include "core/timers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_seam.h"

namespace {

std::vector<std::intptr_t> runs;

void Record(void* userData) { runs.push_back(reinterpret_cast<std::intptr_t>(userData)); }

void* Id(std::intptr_t id) { return reinterpret_cast<void*>(id); }

constexpr std::int64_t kMax = INT_MAX;

void SetTick(std::int64_t tick) { Fake().tick = static_cast<std::uint32_t>(tick); }

// One main-loop pass as the event loop makes it.
void Pass() {
    if (JAnyTaskDue()) JRunDueTasks();
}

class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        runs.clear();
        JInitTasks();
    }
};

TEST_F(Timers, ATaskIsDueOneTickAfterItsDueTick) {
    SetTick(1000);
    JScheduleTask(Record, Id(1), 10);
    EXPECT_EQ(JMillisecondsUntilNextTask(), 11);
    SetTick(1010);
    EXPECT_FALSE(JAnyTaskDue());
    EXPECT_EQ(JMillisecondsUntilNextTask(), 1);
    JRunDueTasks();
    EXPECT_TRUE(runs.empty());
    SetTick(1011);
    EXPECT_TRUE(JAnyTaskDue());
    EXPECT_EQ(JMillisecondsUntilNextTask(), 0);
    JRunDueTasks();
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{1}));
    EXPECT_FALSE(JAnyTaskDue());
    EXPECT_EQ(JMillisecondsUntilNextTask(), -1);
}

// A task for a tick runs at that tick, a tick already passed is due at
// once, and a task for a tick across the sign change still waits for it.
TEST_F(Timers, ATaskForATickRunsAtThatTick) {
    struct Case {
        std::int64_t now, at, firstRunTick;
    };
    const Case cases[] = {
        {1000, 1010, 1010}, {1000, 1001, 1001}, {1000, 1000, 1000}, {1000, 990, 1000}, {kMax - 3, kMax + 5, kMax + 5},
    };
    for (const Case& c : cases) {
        runs.clear();
        JInitTasks();
        SetTick(c.now);
        JScheduleTaskAt(Record, Id(1), static_cast<std::uint32_t>(c.at));
        std::int64_t tick = c.now;
        for (; runs.empty() && tick < c.now + 50; ++tick) {
            SetTick(tick);
            Pass();
        }
        EXPECT_EQ(tick - 1, c.firstRunTick) << "scheduled at " << c.now << " for " << c.at;
    }
}

TEST_F(Timers, EqualDueTicksRunNewestFirstAfterEarlierTasks) {
    SetTick(100);
    JScheduleTask(Record, Id(1), 10); // due 110
    SetTick(105);
    JScheduleTask(Record, Id(2), 5); // due 110
    JScheduleTask(Record, Id(3), 3); // due 108
    SetTick(110);
    JScheduleTask(Record, Id(4), 0); // due 110
    JScheduleTask(Record, Id(5), 20); // due 130
    SetTick(111);
    JRunDueTasks();
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{3, 4, 2, 1}));
    SetTick(131);
    JRunDueTasks();
    EXPECT_EQ(runs.back(), 5);
}

TEST_F(Timers, AnEmptyListHasNothingDue) {
    EXPECT_FALSE(JAnyTaskDue());
    EXPECT_EQ(JMillisecondsUntilNextTask(), -1);
    JRunDueTasks();
    EXPECT_TRUE(runs.empty());
}

// Reschedules itself with delay 0 and keeps the new handle where its owner
// can cancel it, as the recorder and the controls do.
struct Repeater {
    JTimerTask* handle = nullptr;
    int count = 0;
};

void Repeat(void* userData) {
    auto* repeater = static_cast<Repeater*>(userData);
    ++repeater->count;
    repeater->handle = JScheduleTask(Repeat, repeater, 0);
}

TEST_F(Timers, ATaskScheduledInACallbackWaitsForTheNextPassAndCanBeCancelled) {
    Repeater repeater;
    SetTick(50);
    repeater.handle = JScheduleTask(Repeat, &repeater, 0);
    SetTick(51);
    JRunDueTasks();
    EXPECT_EQ(repeater.count, 1);
    JRunDueTasks(); // same tick: the new task is due at 51, not after it
    EXPECT_EQ(repeater.count, 1);
    EXPECT_FALSE(JAnyTaskDue());
    SetTick(52);
    Pass();
    Pass();
    EXPECT_EQ(repeater.count, 2);
    // The task that ran was released by the runner; the cancel releases only
    // the stored one (AddressSanitizer reports a double release otherwise).
    JCancelTask(repeater.handle);
    repeater.handle = nullptr;
    SetTick(1000);
    EXPECT_FALSE(JAnyTaskDue());
    Pass();
    EXPECT_EQ(repeater.count, 2);
}

// Two tasks that reschedule themselves at every run, as a recording's tick
// does, run on without asking the heap for a record each time.
TEST_F(Timers, TasksThatRescheduleThemselvesTakeNoNewRecords) {
    static JTimerTask* handles[2];
    static JTaskCallback again = [](void* id) {
        Record(id);
        handles[reinterpret_cast<std::intptr_t>(id)] = JScheduleTask(again, id, 5);
    };
    SetTick(100);
    handles[0] = JScheduleTask(again, Id(0), 5);
    handles[1] = JScheduleTask(again, Id(1), 8);
    for (int i = 0; i < 20; ++i, ++Fake().tick) Pass();
    const long requests = Fake().heapRequests;
    const std::size_t ran = runs.size();
    for (int i = 0; i < 120; ++i, ++Fake().tick) Pass();
    EXPECT_EQ(runs.size() - ran, 40u); // each every 6 ticks
    EXPECT_EQ(Fake().heapRequests, requests);
    for (JTimerTask* handle : handles) JCancelTask(handle);
}

TEST_F(Timers, CancelledTasksNeverRun) {
    SetTick(0);
    JTimerTask* first = JScheduleTask(Record, Id(1), 5);
    JScheduleTask(Record, Id(2), 5);
    SetTick(INT_MAX - 1);
    JTimerTask* late = JScheduleTask(Record, Id(3), 100); // due after the sign change
    JCancelTask(first);
    JCancelTask(late);
    JRunDueTasks();
    SetTick(std::int64_t{INT_MAX} + 200);
    JRunDueTasks();
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{2}));
    EXPECT_EQ(JMillisecondsUntilNextTask(), -1);
}

TEST_F(Timers, ForgottenTasksNeverRun) {
    SetTick(10);
    JTimerTask* soon = JScheduleTask(Record, Id(1), 0);
    SetTick(INT_MAX);
    JTimerTask* held = JScheduleTask(Record, Id(2), 10);
    JForgetTasks();
    SetTick(std::int64_t{INT_MAX} + 100);
    EXPECT_FALSE(JAnyTaskDue());
    EXPECT_EQ(JMillisecondsUntilNextTask(), -1);
    JRunDueTasks();
    EXPECT_TRUE(runs.empty());
    // Forgetting does not release: the owner of the records still holds them.
    JCancelTask(soon);
    JCancelTask(held);
}

TEST_F(Timers, ATaskPendingAcrossTheSignChangeRunsAtTheFirstPassAfterIt) {
    SetTick(INT_MAX - 100);
    JRunDueTasks(); // an empty pass still records its tick
    JScheduleTask(Record, Id(1), 84); // due 16 below the largest signed value
    JScheduleTask(Record, Id(2), 95); // due 5 below it
    SetTick(INT_MAX - 20);
    Pass();
    EXPECT_TRUE(runs.empty());
    SetTick(std::int64_t{INT_MAX} + 4); // the counter reads negative now
    EXPECT_TRUE(JAnyTaskDue());
    JRunDueTasks();
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{1, 2}));
    EXPECT_EQ(JMillisecondsUntilNextTask(), -1);
}

// The program's first run pass may come only after the counter's sign
// change (a start just before it, or an alert up across it): tasks due
// before the change still run at that pass, not 24 days later.
TEST_F(Timers, ATaskPendingAcrossTheSignChangeRunsEvenBeforeAnyPass) {
    SetTick(kMax - 100);
    JScheduleTask(Record, Id(1), 84); // due 16 below the largest signed value
    SetTick(kMax + 5); // INT_MIN + 4: no pass has run yet
    EXPECT_EQ(JMillisecondsUntilNextTask(), 0);
    EXPECT_TRUE(JAnyTaskDue());
    JRunDueTasks();
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{1}));
}

// A callback that takes a while and then reschedules itself: when the counter
// changes sign during it, the new task still waits for a later pass instead
// of running again and again in this one (capped here so that a failure
// cannot hang the run).
void TakeSlowTick(void* userData) {
    auto* tick = static_cast<Repeater*>(userData);
    ++tick->count;
    Fake().tick += 10;
    tick->handle = tick->count < 5 ? JScheduleTask(TakeSlowTick, tick, 25) : nullptr;
}

TEST_F(Timers, ATaskScheduledInAPassThatSpansTheSignChangeWaitsForALaterPass) {
    Repeater tick;
    SetTick(kMax - 30);
    JRunDueTasks();
    tick.handle = JScheduleTask(TakeSlowTick, &tick, 25); // due kMax - 5
    JScheduleTask(Record, Id(1), 60); // due kMax + 30: held for the sign change
    SetTick(kMax - 4);
    Pass(); // the callback schedules at kMax + 6, for kMax + 31
    EXPECT_EQ(tick.count, 1);
    EXPECT_TRUE(runs.empty());
    for (std::int64_t t = kMax + 6; t <= kMax + 31; ++t) {
        SetTick(t);
        Pass();
    }
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{1}));
    EXPECT_EQ(tick.count, 1);
    SetTick(kMax + 32);
    Pass();
    EXPECT_EQ(tick.count, 2);
    JCancelTask(tick.handle);
}

TEST_F(Timers, AWrapAroundPassSkipsTasksDueLaterInTheNewHalf) {
    SetTick(INT_MAX - 10);
    JRunDueTasks();
    JScheduleTask(Record, Id(1), 5); // due before the sign change
    SetTick(std::int64_t{INT_MAX} + 2); // INT_MIN + 1
    JScheduleTask(Record, Id(2), 30); // due INT_MIN + 31
    JScheduleTask(Record, Id(3), -1); // due at once
    EXPECT_EQ(JMillisecondsUntilNextTask(), 0);
    JRunDueTasks();
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{3, 1}));
    EXPECT_EQ(JMillisecondsUntilNextTask(), 31);
    SetTick(std::int64_t{INT_MAX} + 32);
    EXPECT_FALSE(JAnyTaskDue());
    SetTick(std::int64_t{INT_MAX} + 33);
    Pass();
    EXPECT_EQ(runs.back(), 2);
}

// Every task runs exactly once, at the first pass whose tick is later than
// its due tick and never before, wherever the due tick lies relative to the
// counter's sign change (the largest signed tick is followed by the smallest).
struct Timing {
    std::int64_t start; // tick at scheduling, as an unsigned 32-bit reading
    std::int32_t delay;
    bool passBeforeScheduling; // the first pass of the program may come later
};

void PrintTo(const Timing& t, std::ostream* os) {
    *os << "start " << t.start << " delay " << t.delay << (t.passBeforeScheduling ? " after a pass" : " before any pass");
}

class TimerTiming : public ::testing::TestWithParam<Timing> {};

TEST_P(TimerTiming, RunsOnceAndNeverBeforeItsDelay) {
    const Timing t = GetParam();
    runs.clear();
    JInitTasks();
    SetTick(t.start);
    if (t.passBeforeScheduling) JRunDueTasks();
    JScheduleTask(Record, Id(7), t.delay);
    const std::int64_t dueAfter = t.delay < 0 ? 0 : t.delay; // elapsed ms of the last tick it must not run at
    EXPECT_EQ(JMillisecondsUntilNextTask(), t.delay < 0 ? 0 : std::min<std::int64_t>(dueAfter + 1, INT_MAX));
    // Passes before and at the due time, around the counter's sign change,
    // and after the due time.
    std::int64_t toSignChange = std::int64_t{INT_MAX} - static_cast<std::int32_t>(static_cast<std::uint32_t>(t.start));
    std::vector<std::int64_t> samples = {0,           1,           dueAfter / 2,    toSignChange - 1, toSignChange,
                                         toSignChange + 1, dueAfter - 1, dueAfter, dueAfter + 1, dueAfter + 2};
    std::sort(samples.begin(), samples.end());
    for (std::int64_t elapsed : samples) {
        if (elapsed < 0 || elapsed > dueAfter + 2) continue;
        SetTick(t.start + elapsed);
        Pass();
        if (elapsed <= dueAfter && t.delay >= 0) {
            EXPECT_TRUE(runs.empty()) << "ran early at +" << elapsed;
        }
        if (elapsed > dueAfter) {
            EXPECT_EQ(runs.size(), 1u) << "not exactly once by +" << elapsed;
        }
    }
    EXPECT_EQ(runs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TimerTiming,
    ::testing::Values(Timing{1000, 10, true}, Timing{1000, 10, false},
                      Timing{0xFFFFFFFBu, 10, true}, // the unsigned counter wraps at 0 on the way
                      Timing{kMax - 100, 84, true}, // due 16 below the largest signed value
                      Timing{kMax - 100, 84, false},
                      Timing{kMax - 10, 100, true}, // due tick passes the largest signed value first
                      Timing{kMax - 10, 100, false}, Timing{kMax, 1, true}, Timing{kMax, 1, false},
                      Timing{kMax - 1, 1, true}, // due exactly at the largest signed value
                      Timing{5, INT_MAX, true}, Timing{kMax - 5000, 5000, true},
                      Timing{kMax - 4999, 5000, true}, Timing{kMax + 3, -10, true}, // negative delay below the smallest
                      Timing{500, -20, true}));

// A task held for the sign change keeps its place among tasks scheduled
// after the change, and tasks due before the change still run first.
TEST_F(Timers, TasksHeldForTheSignChangeRunInDueOrder) {
    SetTick(kMax - 50);
    JRunDueTasks();
    JScheduleTask(Record, Id(1), 100); // due INT_MIN + 49
    JScheduleTask(Record, Id(2), 60); // due INT_MIN + 9
    JScheduleTask(Record, Id(3), 40); // due INT_MAX - 10
    EXPECT_EQ(JMillisecondsUntilNextTask(), 41);
    SetTick(kMax + 5); // INT_MIN + 4
    JScheduleTask(Record, Id(4), 20); // due INT_MIN + 24
    Pass();
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{3}));
    EXPECT_EQ(JMillisecondsUntilNextTask(), 6);
    SetTick(kMax + 200);
    Pass();
    EXPECT_EQ(runs, (std::vector<std::intptr_t>{3, 2, 4, 1}));
}



// The service against a model in unbounded time: a task scheduled at time s
// with delay d >= 0 is due at the first pass later than s + d. Passes come at
// a fixed cadence, with an optional gap (an alert up, or the program not yet
// in its loop); the counter reads the time modulo 2^32. At every pass the
// wait the loop would sleep and the due answer must agree with the model,
// and exactly the model's due tasks must run.
struct Planned {
    std::int64_t at; // offset from the scenario's origin
    std::int32_t delay;
    std::int32_t again; // >= 0: the callback schedules a follow-up with this delay
};

struct Scenario {
    const char* name;
    std::int64_t origin; // real time of offset 0
    int cadence; // ms between passes
    std::int64_t gapFrom, gapTo; // no pass in [gapFrom, gapTo)
    std::vector<Planned> plan;
    int callbackMs = 0; // time each callback takes
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

struct ModelTask {
    std::int64_t due; // real time of scheduling plus delay
    std::int32_t again;
    bool ran = false;
};

std::vector<ModelTask*> model;
std::vector<ModelTask*> ranThisPass;
std::int64_t realNow = 0;
int callbackMs = 0;

void ScheduleModelled(std::int32_t delay, std::int32_t again) {
    auto* task = new ModelTask{realNow + delay, again};
    model.push_back(task);
    JScheduleTask(
        [](void* userData) {
            auto* self = static_cast<ModelTask*>(userData);
            ranThisPass.push_back(self);
            realNow += callbackMs;
            SetTick(realNow);
            if (self->again >= 0) ScheduleModelled(self->again, -1);
        },
        task, delay);
}

class TimerModel : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override {
        JInitTasks();
        model.clear();
        realNow = GetParam().origin;
        callbackMs = GetParam().callbackMs;
    }
    void TearDown() override {
        for (ModelTask* task : model) delete task;
        model.clear();
    }
};

TEST_P(TimerModel, WaitDueAnswerAndRunsMatchTheModel) {
    const Scenario& s = GetParam();
    std::int64_t end = 0;
    // Room for every task to run, callbacks taking their time included.
    const std::int64_t slack = 2 * s.cadence + 2 + static_cast<std::int64_t>(s.plan.size()) * 2 * s.callbackMs;
    for (const Planned& p : s.plan) end = std::max(end, p.at + p.delay + std::max(p.again, 0) + slack);
    std::size_t next = 0;
    for (std::int64_t t = 0; t <= end; ++t) {
        t = std::max(t, realNow - s.origin); // callbacks took their time
        realNow = s.origin + t;
        SetTick(realNow);
        for (; next < s.plan.size() && s.plan[next].at <= t; ++next) ScheduleModelled(s.plan[next].delay, s.plan[next].again);
        if (t % s.cadence != 0 || (t >= s.gapFrom && t < s.gapTo)) continue;
        std::int64_t soonest = -1;
        const std::int64_t passTick = realNow;
        std::vector<ModelTask*> due;
        for (ModelTask* task : model) {
            if (task->ran) continue;
            if (soonest < 0 || task->due + 1 < soonest) soonest = task->due + 1;
            if (task->due < passTick) due.push_back(task);
        }
        std::int64_t wait = soonest < 0 ? -1 : std::min<std::int64_t>(std::max<std::int64_t>(soonest - passTick, 0), INT_MAX);
        ASSERT_EQ(JMillisecondsUntilNextTask(), wait) << "at +" << t;
        ASSERT_EQ(JAnyTaskDue(), !due.empty()) << "at +" << t;
        ranThisPass.clear();
        if (!due.empty()) JRunDueTasks();
        std::sort(due.begin(), due.end());
        std::sort(ranThisPass.begin(), ranThisPass.end());
        ASSERT_EQ(ranThisPass, due) << "at +" << t;
        for (ModelTask* task : ranThisPass) task->ran = true;
    }
    for (ModelTask* task : model) EXPECT_TRUE(task->ran);
}

constexpr std::int64_t kNoGap = -1;
const std::vector<Planned> kAroundTheSignChange = {
    {0, 0, 0},      {0, 84, -1},   {3, 2900, 5},  {10, 2984, -1}, {100, 2899, 40}, // due before the change
    {2000, 999, -1}, {2000, 1000, -1}, {2000, 1001, 3}, // due at the largest value, at the smallest, after
    {2950, 100, -1}, {2990, 10, 7},  {2999, 3000, -1},  // due ticks that pass the largest value first
    {3001, 5, -1},  {3010, 0, 0},                       // scheduled after the change
};

INSTANTIATE_TEST_SUITE_P(
    Runs, TimerModel,
    ::testing::Values(Scenario{"everyMillisecond", kMax - 3000, 1, kNoGap, kNoGap, kAroundTheSignChange},
                      Scenario{"every7ms", kMax - 3000, 7, kNoGap, kNoGap, kAroundTheSignChange},
                      Scenario{"alertAcrossTheChange", kMax - 3000, 1, 2500, 3500, kAroundTheSignChange},
                      Scenario{"firstPassAfterTheChange", kMax - 3000, 1, 0, 3005, kAroundTheSignChange},
                      Scenario{"callbacksTake7ms", kMax - 3000, 1, kNoGap, kNoGap, kAroundTheSignChange, 7},
                      Scenario{"unsignedWrap", 0x100000000 - 3000, 1, 2500, 3500, kAroundTheSignChange}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
