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

// The poll is due 70 ms after tick 30 in these cases (last poll at 0); a
// task due at most kPointerPollSlackMs after it takes it along.
TEST(EventPassRules, IdlePassSleepsUntilThePollOrATaskThatTakesItAlong) {
    static_assert(kPointerPollSlackMs == 50, "the cases below assume a 50 ms slack");
    struct Case {
        std::int32_t now, untilTask;
        bool restricted;
        std::int32_t wait;
    } cases[] = {
        {30, -1, false, 70},   // no task: the poll bounds the sleep, as when idle
        {30, 20, false, 20},   // a task due sooner
        {30, 0, false, 0},     // a task due now
        {30, 70, false, 70},   // a task due with the poll
        {30, 90, false, 90},   // soon after the poll: one wake for both
        {30, 120, false, 120}, // at the end of the slack
        {30, 121, false, 70},  // beyond it: the poll wakes the loop on its own
        {30, 5000, false, 70}, // a slow frame rate keeps the poll's own wakes
        {30, 90, true, 70},    // a restricted pass runs no task
        {30, 20, true, 70},
        {130, 0, false, 0},    // the poll is due, and so is a task
        {130, 50, false, 50},  // the poll is overdue: it waits for the task within the slack
        {130, 51, false, 0},   // and wakes at once beyond it
        {130, -1, false, 0},
    };
    for (const Case& c : cases) {
        JEventLoopState state;
        EXPECT_EQ(JIdleWaitMs(state, c.now, c.untilTask, c.restricted), c.wait)
            << c.now << " " << c.untilTask << " " << c.restricted;
    }
}

// A recording's frame every 25 ms: the poll runs at a frame's wake, never
// at one of its own, and still at least once per poll period plus slack.
TEST(EventPassRules, FramesCarryThePointerPollAlong) {
    JEventLoopState state;
    constexpr std::int32_t kFrameMs = 25;
    std::int32_t now = 0, polls = 0, lastPoll = 0;
    state.lastPointerPoll = 0;
    for (std::int32_t frame = 1; frame <= 400; ++frame) {
        const std::int32_t due = frame * kFrameMs + 1; // a task runs one tick after its due tick
        const std::int32_t wait = JIdleWaitMs(state, now, due - now, false);
        ASSERT_EQ(now + wait, due) << frame; // woken by the frame alone
        now = due;
        if (JMillisecondsUntilPointerPoll(state, now) == 0) {
            EXPECT_LE(now - lastPoll, kPointerPollMs + kPointerPollSlackMs) << frame;
            state.lastPointerPoll = lastPoll = now;
            ++polls;
        }
    }
    EXPECT_EQ(polls, 400 * kFrameMs / kPointerPollMs);
}

TEST(EventPassRules, TheCommandLineTurnComesOnce) {
    JEventLoopState state;
    EXPECT_TRUE(JTakeCommandLineTurn(state));
    EXPECT_FALSE(JTakeCommandLineTurn(state));
    EXPECT_FALSE(JTakeCommandLineTurn(state));
}

} // namespace
