// The event pass's rules that need no window system: when due tasks are
// checked under a flood of messages, when the pointer is polled, and how long
// an idle pass may sleep. The platform's loop applies them around its calls.
#pragma once

#include <cstdint>

// The loop's state, a plain record so tests can set it up.
struct JEventLoopState {
    bool running = true;
    std::int16_t taskCountdown = 16; // dispatched messages until the next task check
    std::int32_t lastPointerPoll = 0; // tick of the last idle pointer poll
    bool commandLineHandled = false;
};

// Dispatched messages between two checks for due tasks under a flood.
inline constexpr std::int16_t kTaskCountdown = 16;
// Milliseconds between two idle pointer polls.
inline constexpr std::int32_t kPointerPollMs = 100;
// How much later than due the pointer poll may run when a task wakes the
// loop then anyway: the poll rides along instead of waking it on its own.
inline constexpr std::int32_t kPointerPollSlackMs = kPointerPollMs / 2;

// Milliseconds until the next pointer poll is due at tick `now`; 0 when due.
// A tick before the last poll (only at start, when the last poll is 0)
// counts as due, so the poll is not held back for up to 24 days when the
// tick reads negative.
std::int32_t JMillisecondsUntilPointerPoll(const JEventLoopState& state, std::int32_t now);

// Counts a pass that found a message waiting (`busy`) or none. True when the
// pass is to check for due tasks: at once in an empty pass, otherwise after
// every kTaskCountdown busy passes; the countdown then starts again.
bool JCountEventPass(JEventLoopState& state, bool busy);

// How long an idle pass may sleep at tick `now`: until the pointer poll, or
// until the next task (`untilNextTask`, negative for none) when that is
// sooner or at most kPointerPollSlackMs after the poll, which then runs at
// the task's wake. A pass restricted to one window runs no tasks, so only
// the poll bounds it.
std::int32_t JIdleWaitMs(const JEventLoopState& state, std::int32_t now, std::int32_t untilNextTask,
                         bool restricted);

// True exactly once: the first run of the loop handles the command line.
bool JTakeCommandLineTurn(JEventLoopState& state);
