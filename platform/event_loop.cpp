// The event loop and its pass. Order matters: temporaries are scoped by the
// pass, due tasks run on every empty pass and otherwise after every 16
// dispatched messages, and never inside a pass restricted to one window.
#include "platform/event_loop.h"

#include <windows.h>

#include "core/memory.h"
#include "core/platform_seam.h"
#include "core/timers.h"
#include "platform/command_line.h"
#include "platform/desktop.h"
#include "platform/framework.h"
#include "platform/graphics_port.h"
#include "platform/input_routing.h"
#include "platform/menu_bar.h"
#include "platform/window.h"

namespace {

JEventLoopState state;

std::int32_t Now() { return static_cast<std::int32_t>(JSeam().tick(JSeam().user)); }

// Milliseconds until the next pointer poll is due; a tick before the last
// poll (only at start, when the last poll is 0) counts as due, so the poll
// is not held back for up to 24 days when the tick reads negative.
std::int32_t MillisecondsUntilPointerPoll(std::int32_t now) {
    std::int32_t since = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                                   static_cast<std::uint32_t>(state.lastPointerPoll));
    if (since < 0 || since >= kPointerPollMs) return 0;
    return kPointerPollMs - since;
}

// Enter and leave events follow the pointer even when no mouse message comes.
// The tracking works in desktop coordinates, as for a pointer-move message:
// the screen position less the main window's origin.
void PollPointer() {
    std::int32_t now = Now();
    if (MillisecondsUntilPointerPoll(now) > 0) return;
    state.lastPointerPoll = now;
    POINT screen;
    if (!GetCursorPos(&screen)) return;
    JPoint desktop{static_cast<std::int16_t>(screen.x), static_cast<std::int16_t>(screen.y)};
    if (const JDesktop* d = JTheDesktop()) {
        desktop.x = static_cast<std::int16_t>(desktop.x - d->originX);
        desktop.y = static_cast<std::int16_t>(desktop.y - d->originY);
    }
    JTrackPointer(desktop);
}

// A modal window gets keyboard navigation among its native controls first.
bool TakenByModalDialog(MSG& message) {
    JWindow* modal = JModalWindow();
    return modal && (modal->flags & kWindowModal) && IsDialogMessageA(modal->handle, &message);
}

// Sleeps until a message arrives, the next task falls due or the pointer
// poll is due. A restricted pass serves neither tasks nor other windows'
// messages, so it waits only for the poll and for input that arrives after
// it looked; waking for queued messages it will not take would spin.
void WaitForWork(bool restricted) {
    std::int32_t timeout = MillisecondsUntilPointerPoll(Now());
    if (!restricted) {
        std::int32_t task = JMillisecondsUntilNextTask();
        if (task >= 0 && task < timeout) timeout = task;
    }
    if (timeout <= 0) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeout), QS_ALLINPUT,
                                restricted ? 0 : MWMO_INPUTAVAILABLE);
}

} // namespace

JEventLoopState& JEventLoop() { return state; }

void JEventPass(JWindow* window) {
    JTempMark();
    JRedrawMenuBarIfMarked();
    JReleasePort();
    HWND filter = window ? window->handle : nullptr;
    MSG message;
    bool waiting = PeekMessageA(&message, filter, 0, 0, PM_NOREMOVE) != 0;
    if (waiting) {
        // A quit message is dispatched like any other: only the running flag
        // ends the loop.
        if (PeekMessageA(&message, filter, 0, 0, PM_REMOVE)) {
            JMakeDesktopPortCurrent();
            if (!TakenByModalDialog(message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        --state.taskCountdown;
    } else {
        PollPointer();
        state.taskCountdown = 0;
    }
    if (state.taskCountdown == 0) {
        state.taskCountdown = kTaskCountdown;
        if (!window && JAnyTaskDue()) {
            JMakeDesktopPortCurrent();
            JRunDueTasks();
        }
    }
    JReleasePort();
    JTempRelease();
    if (!waiting) WaitForWork(window != nullptr);
}

void JRunEventLoop() {
    if (!state.commandLineHandled) {
        state.commandLineHandled = true;
        JHandleCommandLine(JStartupValues().commandLine);
    }
    while (state.running) JEventPass(nullptr);
    JReleasePort();
}

void JStopEventLoop() { state.running = false; }
