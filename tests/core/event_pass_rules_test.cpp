#include "core/event_pass_rules.h"

#include <gtest/gtest.h>

namespace {

// Under a flood every 16th busy pass checks the tasks; an empty pass checks
// at once and starts the count again.
TEST(EventPassRules, TasksAreCheckedEverySixteenBusyPassesAndInEveryEmptyOne) {
    JEventLoopState state;
    for (int round = 0; round < 3; ++round) {
        for (int pass = 1; pass < kTaskCountdown; ++pass) EXPECT_FALSE(JCountEventPass(state, true)) << pass;
        EXPECT_TRUE(JCountEventPass(state, true)) << round;
    }
    for (int pass = 0; pass < 5; ++pass) EXPECT_FALSE(JCountEventPass(state, true));
    EXPECT_TRUE(JCountEventPass(state, false));
    EXPECT_TRUE(JCountEventPass(state, false));
    EXPECT_EQ(state.taskCountdown, kTaskCountdown);
    for (int pass = 1; pass < kTaskCountdown; ++pass) EXPECT_FALSE(JCountEventPass(state, true));
    EXPECT_TRUE(JCountEventPass(state, true));
}

TEST(EventPassRules, PointerPollIsDueEveryHundredMilliseconds) {
    struct Case {
        std::int32_t lastPoll, now, until;
    } cases[] = {
        {0, 0, 100},         {0, 40, 60},   {0, 99, 1},     {0, 100, 0}, {0, 5000, 0},
        {1000, 1099, 1},     {-50, 20, 30}, // across zero
        {0, -5, 0},          // a tick reading before the start poll counts as due
        {0x7FFFFFF0, static_cast<std::int32_t>(0x80000010u), 68}, // across the sign wrap
    };
    for (const Case& c : cases) {
        JEventLoopState state;
        state.lastPointerPoll = c.lastPoll;
        EXPECT_EQ(JMillisecondsUntilPointerPoll(state, c.now), c.until) << c.lastPoll << " " << c.now;
    }
}

TEST(EventPassRules, IdlePassSleepsUntilThePollOrASoonerTask) {
    struct Case {
        std::int32_t now, untilTask;
        bool restricted;
        std::int32_t wait;
    } cases[] = {
        {30, -1, false, 70},  // no task: the poll bounds the sleep
        {30, 20, false, 20},  // a task due sooner
        {30, 90, false, 70},  // a task due later
        {30, 0, false, 0},    // a task due now
        {30, 20, true, 70},   // a restricted pass runs no task
        {130, 20, false, 0},  // the poll is due
    };
    for (const Case& c : cases) {
        JEventLoopState state;
        EXPECT_EQ(JIdleWaitMs(state, c.now, c.untilTask, c.restricted), c.wait) << c.now << " " << c.untilTask;
    }
}

TEST(EventPassRules, TheCommandLineTurnComesOnce) {
    JEventLoopState state;
    EXPECT_TRUE(JTakeCommandLineTurn(state));
    EXPECT_FALSE(JTakeCommandLineTurn(state));
    EXPECT_FALSE(JTakeCommandLineTurn(state));
}

} // namespace
