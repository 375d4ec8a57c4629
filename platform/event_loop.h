// The framework's only loop and one pass of it.
#pragma once

#include <cstdint>

struct JWindow;

// Handles the command line once, then runs passes for all windows until the
// running flag is cleared, then releases the drawing port.
void JRunEventLoop();

// One pass: at most one message, for `window` (and its children) only when
// given, else for every window of the thread. Due timer tasks run only in
// passes without a window. When no message is waiting the pass waits for
// one, for the next due task or for the next pointer poll, whichever is
// first, so the loop never spins.
void JEventPass(JWindow* window);

// Clears the running flag: the loop ends after the pass in progress.
void JStopEventLoop();

// The loop's state, a plain record so the platform tests can set it up.
struct JEventLoopState {
    bool running = true;
    std::int16_t taskCountdown = 16; // dispatched messages until the next task check
    std::int32_t lastPointerPoll = 0; // tick of the last idle pointer poll
    bool commandLineHandled = false;
};

JEventLoopState& JEventLoop();

// Dispatched messages between two checks for due tasks under a flood.
inline constexpr std::int16_t kTaskCountdown = 16;
// Milliseconds between two idle pointer polls.
inline constexpr std::int32_t kPointerPollMs = 100;
