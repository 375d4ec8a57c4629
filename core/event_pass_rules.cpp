#include "core/event_pass_rules.h"

std::int32_t JMillisecondsUntilPointerPoll(const JEventLoopState& state, std::int32_t now) {
    // Unsigned subtraction lets the tick wrap; a last poll at 1000 and now at 1040 leave 60 ms.
    const auto since = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                                 static_cast<std::uint32_t>(state.lastPointerPoll));
    if (since < 0 || since >= kPointerPollMs) return 0;
    return kPointerPollMs - since;
}

bool JCountEventPass(JEventLoopState& state, bool busy) {
    // From 16, fifteen busy passes return false and the sixteenth returns true.
    if (busy) --state.taskCountdown;
    else state.taskCountdown = 0;
    if (state.taskCountdown != 0) return false;
    state.taskCountdown = kTaskCountdown;
    return true;
}

std::int32_t JIdleWaitMs(const JEventLoopState& state, std::int32_t now, std::int32_t untilNextTask,
                         bool restricted) {
    const std::int32_t untilPoll = JMillisecondsUntilPointerPoll(state, now);
    if (restricted || untilNextTask < 0) return untilPoll;
    // One wake for both: a recording's frames carry the poll along.
    return untilNextTask - untilPoll <= kPointerPollSlackMs ? untilNextTask : untilPoll;
}

bool JTakeCommandLineTurn(JEventLoopState& state) {
    if (state.commandLineHandled) return false;
    state.commandLineHandled = true;
    return true;
}
