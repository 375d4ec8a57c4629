// The framework's only loop and one pass of it.
#pragma once

#include "core/event_pass_rules.h"

struct JWindow;

// Handles the command line once, then runs passes for all windows until the
// running flag is cleared, then releases the drawing port. A pass after a
// wait that ran out with nothing come does not look at the queue again.
void JRunEventLoop();

// One pass: at most one message, for `window` (and its children) only when
// given, else for every window of the thread. Due timer tasks run only in
// passes without a window. When no message is waiting the pass waits for
// one, for the next due task or for the next pointer poll, whichever is
// first (a task due soon after the poll takes the poll along), so the loop
// never spins.
void JEventPass(JWindow* window);

// Clears the running flag: the loop ends after the pass in progress.
void JStopEventLoop();

// The loop's state (core/event_pass_rules.h), for the platform tests.
JEventLoopState& JEventLoop();
