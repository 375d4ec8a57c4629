// J__MainWindow: one small handler per message, found through one table.
#include <windows.h>

#include "core/app_handlers.h"
#include "platform/input/hot_keys.h"
#include "platform/input/routing_hooks.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/framework.h"
#include "platform/menus/menu_commands.h"
#include "platform/windows/desktop.h"
#include "platform/windows/frame_tracking.h"
#include "platform/windows/message_handlers.h"
#include "platform/windows/painting.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dpi.h"
#include "platform/windows/window_procedures.h"

namespace {

// The main window has no JWindow: handlers receive null for it.

LRESULT OnDestroy(JWindow*, HWND, WPARAM, LPARAM) {
    PostQuitMessage(0);
    JStopEventLoop();
    return 0;
}

LRESULT OnMinMaxInfo(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    DefWindowProcW(handle, WM_GETMINMAXINFO, wParam, lParam);
    const JDesktop* desktop = JTheDesktop();
    if (!desktop) return 0;
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = {desktop->minMainWidth, desktop->minMainHeight};
    info->ptMaxTrackSize = {desktop->screenWidth, desktop->screenHeight};
    return 0;
}

LRESULT OnPaint(JWindow*, HWND handle, WPARAM, LPARAM) {
    JPaintMainWindow(handle);
    return 0;
}

LRESULT OnPositionChanged(JWindow*, HWND handle, WPARAM, LPARAM) {
    JTrackMainWindowPosition(handle);
    return 0;
}

LRESULT OnNonClientSize(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    JDesktop* desktop = JTheDesktop();
    if (!desktop || desktop->mainWindow != handle) return DefWindowProcW(handle, WM_NCCALCSIZE, wParam, lParam);
    return JLearnBorders(desktop->geometry, desktop->minimized, handle, wParam, lParam);
}

LRESULT OnCommand(JWindow*, HWND, WPARAM wParam, LPARAM) {
    JMenuCommand(LOWORD(wParam));
    return 0;
}

// Numbers up to 0xEFFF are the Apple menu's items placed in the system menu.
// The close box, the system menu's Close and Alt+F4: the application quits
// in its own way when it installed a quit handler.
LRESULT OnSystemCommand(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    if (wParam <= 0xEFFF) {
        JMenuCommand(static_cast<std::uint16_t>(wParam));
        return 0;
    }
    if ((wParam & 0xFFF0) != SC_MOUSEMENU) JEndTextEditing();
    if ((wParam & 0xFFF0) == SC_CLOSE && !JCallQuitHandler()) return 0;
    return DefWindowProcW(handle, WM_SYSCOMMAND, wParam, lParam);
}

// A close request that does not come through the system command (another
// program, the task list) must not end the program past its quit handler
// either, or unsaved frames would be lost without a warning.
LRESULT OnClose(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    if (!JCallQuitHandler()) return 0;
    return DefWindowProcW(handle, WM_CLOSE, wParam, lParam);
}

LRESULT OnHotKey(JWindow*, HWND, WPARAM wParam, LPARAM) {
    JHotKeyPressed(static_cast<int>(wParam));
    return 0;
}

// An old shell repaints nothing itself when the main window's own palette
// change remaps the system palette.
LRESULT OnPaletteChanged(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    if (!JNewShell() && reinterpret_cast<HWND>(wParam) == handle) InvalidateRect(nullptr, nullptr, TRUE);
    return DefWindowProcW(handle, WM_PALETTECHANGED, wParam, lParam);
}

constexpr JMessageEntry kMainWindowMessages[] = {
    {WM_DESTROY, OnDestroy},
    {WM_PAINT, OnPaint},
    {WM_ACTIVATEAPP, JOnActivateApp},
    {WM_GETMINMAXINFO, OnMinMaxInfo},
    {WM_WINDOWPOSCHANGED, OnPositionChanged},
    {WM_NCCALCSIZE, OnNonClientSize},
    {WM_KEYDOWN, JOnKeyDown},
    {WM_KEYUP, JOnKeyUp},
    {WM_SYSKEYDOWN, JOnSystemKeyDown},
    {WM_SYSKEYUP, JOnSystemKeyUp},
    {WM_COMMAND, OnCommand},
    {WM_SYSCOMMAND, OnSystemCommand},
    {WM_CLOSE, OnClose},
    {WM_HOTKEY, OnHotKey},
    {WM_MOUSEMOVE, JOnMouseMove},
    {WM_QUERYNEWPALETTE, JOnQueryNewPalette},
    {WM_PALETTECHANGED, OnPaletteChanged},
    {WM_DPICHANGED, JOnDpiChanged},
};

} // namespace

LRESULT CALLBACK J__MainWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!JShuttingDown()) {
        if (JMessageHandler handler = JFindHandler(kMainWindowMessages, message)) {
            return handler(nullptr, window, wParam, lParam);
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
