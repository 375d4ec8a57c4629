// J__ChildWindow, the procedure of every JWindow: one small handler per
// message, found through one table.
#include <windows.h>

#include "platform/input/input_routing.h"
#include "platform/input/routing_hooks.h"
#include "platform/loop/framework.h"
#include "platform/menus/menu_commands.h"
#include "platform/windows/activation.h"
#include "platform/windows/frame_tracking.h"
#include "platform/windows/message_handlers.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_handlers.h"
#include "platform/windows/window_internal.h"
#include "platform/windows/window_procedures.h"

namespace {

constexpr UINT kNextWindowCommand = 0x20; // the relabelled system menu's "Nex&t"
// Like the value above, this has its low four bits clear, so it still matches after
// OnSystemCommand masks the command with 0xFFF0.
constexpr UINT kCloseCommand = 0x10;

// Mouse coordinates are signed 16-bit halves of the parameter: 0xFFFB must read as -5, not 65531,
// when the pointer is left of or above the content.
std::int16_t LowSigned(LPARAM value) { return static_cast<std::int16_t>(LOWORD(value)); }
std::int16_t HighSigned(LPARAM value) { return static_cast<std::int16_t>(HIWORD(value)); }

// The record of a platform window: from its per-window bytes, or, at its
// first message, the record being created, which is bound there.
JWindow* BoundWindow(HWND handle) {
    // The record's address is kept as a LONG at offset 0 of the extra bytes, so the window class
    // must reserve that space and a pointer must fit in 32 bits.
    auto* window = reinterpret_cast<JWindow*>(GetWindowLongA(handle, 0));
    if (window) return window;
    window = JWindows().beingCreated;
    if (!window) return nullptr;
    // Cleared at once, so that the first message of another window cannot claim the same record.
    JWindows().beingCreated = nullptr;
    SetWindowLongA(handle, 0, reinterpret_cast<LONG>(window));
    // Stored during the first message, before the creating call has returned, so handlers that run
    // during creation can already use window->handle.
    window->handle = handle;
    return window;
}

// The flags make the zero position and size ignored. The change of order comes back as a
// position-changed message, where JTrackWindowPosition calls JUpdateActivation, and so the window
// now in front becomes the active one.
void SendToBottom(HWND handle) {
    SetWindowPos(handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Zero lets the creation go on (-1 would cancel it). The record needs no work here, as BoundWindow
// has already tied it to the handle.
LRESULT OnCreate(JWindow*, HWND, WPARAM, LPARAM) { return 0; }

LRESULT OnDestroy(JWindow*, HWND, WPARAM, LPARAM) { return 0; }

// Top-level windows are also activated by the platform itself: a state the
// window is already in calls nothing again.
LRESULT OnActivate(JWindow* window, HWND handle, WPARAM wParam, LPARAM) {
    // Only the low word holds the state, the high word tells whether the window is minimized.
    // Activation by a click counts like any other.
    bool activate = LOWORD(wParam) != WA_INACTIVE;
    if (window->active == activate) return 0;
    if (!activate) {
        window->active = false;
        JCallWindowHandler(window, JWindowEvent::deactivated);
    } else {
        // Set before SetFocus and the handler, since either may send another activation; that one
        // then finds the state unchanged and returns. The focus is set first, so the handler can
        // still move it elsewhere.
        window->active = true;
        SetFocus(handle);
        JCallWindowHandler(window, JWindowEvent::activated);
    }
    return 0;
}

LRESULT OnPaint(JWindow* window, HWND, WPARAM, LPARAM) {
    JPaintWindow(window);
    return 0;
}

LRESULT OnMinMaxInfo(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam) {
    // The default fills in the whole structure first; only the two tracking sizes are replaced
    // afterwards.
    DefWindowProcW(handle, WM_GETMINMAXINFO, wParam, lParam);
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const JFrameGeometry& g = window->geometry;
    int across = g.leftBorder + g.rightBorder, down = g.topBorder + g.bottomBorder;
    // The window's limits are for its content, the platform's for the outer frame: a minimum width
    // of 100 with side borders of 4 and 4 gives 108.
    info->ptMinTrackSize = {window->minWidth + across, window->minHeight + down};
    info->ptMaxTrackSize = {window->maxWidth + across, window->maxHeight + down};
    return 0;
}

LRESULT OnPositionChanged(JWindow* window, HWND, WPARAM, LPARAM) {
    // The default procedure is not called, so the platform sends no separate size and move
    // messages; the resized event comes from this call instead.
    JTrackWindowPosition(window);
    return 0;
}

LRESULT OnNonClientSize(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam) {
    return JLearnBorders(window->geometry, window->minimized, handle, wParam, lParam);
}

// Keeps dialog key handling from taking Tab, Enter and the arrow keys away from the window.
LRESULT OnDialogCode(JWindow*, HWND, WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

LRESULT OnCommand(JWindow* window, HWND, WPARAM wParam, LPARAM lParam) {
    // Without a control handle the command comes from a menu or an accelerator, and the low word
    // is its number.
    if (!lParam) {
        JMenuCommand(LOWORD(wParam));
        return 0;
    }
    if (JControlOperations().notification) {
        JControlOperations().notification(window, reinterpret_cast<HWND>(lParam), HIWORD(wParam), LOWORD(wParam));
    }
    return 0;
}

LRESULT OnSystemCommand(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam) {
    JEndTextEditing();
    // The platform uses the low four bits itself: 0xF012 has to be compared as 0xF010.
    UINT command = static_cast<UINT>(wParam) & 0xFFF0;
    LRESULT result = 0;
    if (command == kCloseCommand || command == SC_CLOSE) JRequestClose(window);
    else if (command == kNextWindowCommand || command == SC_NEXTWINDOW) SendToBottom(handle);
    else result = DefWindowProcW(handle, WM_SYSCOMMAND, wParam, lParam);
    // Looks up the modal or active window afresh and does not use `window`, which a close request
    // may have ended.
    JRestoreFocus();
    return result;
}

LRESULT OnScroll(JWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (lParam) { // a native scroll-bar control's
        if (JControlOperations().scroll) {
            JControlOperations().scroll(window, reinterpret_cast<HWND>(lParam), LOWORD(wParam),
                                        static_cast<std::int16_t>(HIWORD(wParam)));
        }
        return 0;
    }
    JEndTextEditing();
    // Scrolling a window behind the others first selects it, so the scroll handler runs after
    // that.
    if (JActiveWindow() != window) JSelectWindow(window);
    std::int16_t part, amount;
    if (!JScrollRequestPart(LOWORD(wParam), static_cast<std::int16_t>(HIWORD(wParam)), &part, &amount)) return 0;
    // The part is added to the first event of the direction, so in JWindowEvent the scroll events
    // of each direction must stay consecutive and in the order of the part numbers: vertical part
    // 2 is vScrollLine + 2.
    int first = message == WM_HSCROLL ? static_cast<int>(JWindowEvent::hScrollLine)
                                      : static_cast<int>(JWindowEvent::vScrollLine);
    JCallScrollHandler(window, static_cast<JWindowEvent>(first + part), part, amount);
    return 0;
}

LRESULT OnHorizontalScroll(JWindow* window, HWND, WPARAM wParam, LPARAM lParam) {
    return OnScroll(window, WM_HSCROLL, wParam, lParam);
}

LRESULT OnVerticalScroll(JWindow* window, HWND, WPARAM wParam, LPARAM lParam) {
    return OnScroll(window, WM_VSCROLL, wParam, lParam);
}

LRESULT OnLeftDown(JWindow* window, HWND, WPARAM wParam, LPARAM lParam) {
    JRoutePress(window, kButtonLeft, static_cast<std::uint32_t>(wParam), LowSigned(lParam), HighSigned(lParam));
    return 0;
}

LRESULT OnRightDown(JWindow* window, HWND, WPARAM wParam, LPARAM lParam) {
    JRoutePress(window, kButtonRight, static_cast<std::uint32_t>(wParam), LowSigned(lParam), HighSigned(lParam));
    return 0;
}

LRESULT OnLeftUp(JWindow* window, HWND, WPARAM wParam, LPARAM lParam) {
    JRouteRelease(window, kButtonLeft, static_cast<std::uint32_t>(wParam), LowSigned(lParam), HighSigned(lParam));
    return 0;
}

LRESULT OnRightUp(JWindow* window, HWND, WPARAM wParam, LPARAM lParam) {
    JRouteRelease(window, kButtonRight, static_cast<std::uint32_t>(wParam), LowSigned(lParam), HighSigned(lParam));
    return 0;
}

// Double-click messages share the press handlers, so the second press of a quick pair is routed
// like the first. A message without an entry gets the default treatment.
constexpr JMessageEntry kChildWindowMessages[] = {
    {WM_CREATE, OnCreate},
    {WM_DESTROY, OnDestroy},
    {WM_ACTIVATE, OnActivate},
    {WM_PAINT, OnPaint},
    {WM_ACTIVATEAPP, JOnActivateApp},
    {WM_GETMINMAXINFO, OnMinMaxInfo},
    {WM_WINDOWPOSCHANGED, OnPositionChanged},
    {WM_NCCALCSIZE, OnNonClientSize},
    {WM_GETDLGCODE, OnDialogCode},
    {WM_KEYDOWN, JOnKeyDown},
    {WM_KEYUP, JOnKeyUp},
    {WM_SYSKEYDOWN, JOnSystemKeyDown},
    {WM_SYSKEYUP, JOnSystemKeyUp},
    {WM_COMMAND, OnCommand},
    {WM_SYSCOMMAND, OnSystemCommand},
    {WM_HSCROLL, OnHorizontalScroll},
    {WM_VSCROLL, OnVerticalScroll},
    {WM_MOUSEMOVE, JOnMouseMove},
    {WM_LBUTTONDOWN, OnLeftDown},
    {WM_LBUTTONDBLCLK, OnLeftDown},
    {WM_RBUTTONDOWN, OnRightDown},
    {WM_RBUTTONDBLCLK, OnRightDown},
    {WM_LBUTTONUP, OnLeftUp},
    {WM_RBUTTONUP, OnRightUp},
    {WM_QUERYNEWPALETTE, JOnQueryNewPalette},
    {WM_DPICHANGED, JOnDpiChanged},
};

} // namespace

// Shutdown is tested first, so no record is looked up or bound from then on. A handler's result is
// final: one that also needs the default behaviour must call DefWindowProcW itself, as
// OnMinMaxInfo does.
LRESULT CALLBACK J__ChildWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!JShuttingDown()) {
        if (JWindow* window = BoundWindow(handle)) {
            if (JMessageHandler handler = JFindHandler(kChildWindowMessages, message)) {
                return handler(window, handle, wParam, lParam);
            }
        }
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}
