// The event loop and its pass on the platform's message queue. Order
// matters: temporaries are scoped by the pass, due tasks run as the pass
// rules say (core/event_pass_rules.h), never inside a pass restricted to one
// window.
#include "platform/loop/event_loop.h"

#include <windows.h>

#include "core/command_line.h"
#include "core/memory.h"
#include "core/platform_seam.h"
#include "core/timers.h"
#include "platform/graphics/graphics_port.h"
#include "platform/input/input_routing.h"
#include "platform/loop/framework.h"
#include "platform/menus/menu_bar.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"

namespace {

JEventLoopState state;

std::int32_t Now() { return static_cast<std::int32_t>(JSeam().tick(JSeam().user)); }

// Enter and leave events follow the pointer even when no mouse message comes.
// The tracking works in desktop coordinates, as for a pointer-move message:
// the screen position less the main window's origin.
void PollPointer() {
    std::int32_t now = Now();
    if (JMillisecondsUntilPointerPoll(state, now) > 0) return;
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

// Input kinds a pass restricted to one window drops when they are aimed at
// another: left in the queue they would run once the restriction ends (a
// click on Start under an alert starting the countdown after it).
struct MessageRange {
    UINT first, last;
};
constexpr MessageRange kInputMessages[] = {
    {WM_KEYFIRST, WM_KEYLAST},
    {WM_MOUSEFIRST, WM_MOUSELAST},
    {WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK},
    {WM_HOTKEY, WM_HOTKEY},
};

bool ForWindow(HWND target, HWND only) { return target == only || IsChild(only, target); }

// Drops, oldest first, the input for other windows up to the first input
// for `only`, which its own pass then takes.
void DropInputForOthers(HWND only) {
    for (const MessageRange& range : kInputMessages) {
        MSG message;
        while (PeekMessageA(&message, nullptr, range.first, range.last, PM_NOREMOVE) &&
               !ForWindow(message.hwnd, only) &&
               PeekMessageA(&message, nullptr, range.first, range.last, PM_REMOVE)) {
        }
    }
}

// Sleeps until a message arrives, the next task falls due or the pointer
// poll is due. A restricted pass serves neither tasks nor other windows'
// messages, so it waits only for the poll and for input that arrives after
// it looked; waking for queued messages it will not take would spin. True
// when the wait ran out with nothing come: an unrestricted wait returns at
// once for anything queued, seen or not, so the queue was empty then.
bool WaitForWork(bool restricted) {
    const std::int32_t timeout = JIdleWaitMs(state, Now(), restricted ? -1 : JMillisecondsUntilNextTask(), restricted);
    if (timeout <= 0) return false;
    return MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeout), QS_ALLINPUT,
                                       restricted ? 0 : MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT;
}

// One pass; `queueEmpty` when the caller knows the queue held nothing at the
// end of the wait just before, so looking again would only cost a round
// trip. Anything that comes after that wait ends the next wait at once and
// is served by the pass after it. True when this pass's wait ran out empty.
bool Pass(JWindow* window, bool queueEmpty) {
    JTempMark();
    JRedrawMenuBarIfMarked();
    JReleasePort();
    HWND filter = window ? window->handle : nullptr;
    if (filter) DropInputForOthers(filter);
    MSG message;
    bool waiting = !queueEmpty && PeekMessageA(&message, filter, 0, 0, PM_NOREMOVE) != 0;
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
    } else {
        PollPointer();
    }
    if (JCountEventPass(state, waiting) && !window && JAnyTaskDue()) {
        JMakeDesktopPortCurrent();
        JRunDueTasks();
    }
    JReleasePort();
    JTempRelease();
    return !waiting && WaitForWork(window != nullptr);
}

} // namespace

JEventLoopState& JEventLoop() { return state; }

// A pass called from outside the loop (an alert's own loop, a test) looks at
// the queue: anything may have been posted since its last wait.
void JEventPass(JWindow* window) { Pass(window, false); }

// The loop's own passes follow one another directly, so a wait that ran out
// empty spares the next pass its look at the queue.
void JRunEventLoop() {
    if (JTakeCommandLineTurn(state)) JHandleCommandLine(JStartupValues().commandLine);
    bool queueEmpty = false;
    while (state.running) queueEmpty = Pass(nullptr, queueEmpty);
    JReleasePort();
}

void JStopEventLoop() { state.running = false; }
