// The handlers the two procedures share: application activation, keys and
// pointer moves (handed to the input routing) and the palette query.
#include "platform/windows/message_handlers.h"

#include "platform/graphics/palette.h"
#include "platform/input/input_routing.h"
#include "platform/loop/framework.h"
#include "platform/windows/activation.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"

namespace {

// Turns window messages into calls to the activation, input routing and palette code. Key messages
// go to the routing first, and DefWindowProcW gets the ones it declines. The pointer handler
// unpacks signed 16-bit halves, so 0xFFFB reads as -5 and not 65531. No state is kept here between
// messages.
std::int16_t LowSigned(LPARAM value) { return static_cast<std::int16_t>(LOWORD(value)); }
std::int16_t HighSigned(LPARAM value) { return static_cast<std::int16_t>(HIWORD(value)); }

} // namespace

LRESULT JOnActivateApp(JWindow*, HWND, WPARAM wParam, LPARAM) {
    JSetApplicationActive(wParam != 0);
    // Newer shells do not redraw the caption of a child window that stays
    // the framework's active one.
    if (JNewShell()) {
        if (JWindow* active = JActiveWindow()) {
            // The region is in screen coordinates and large enough to cover the whole frame.
            // SendMessageA returns only after the paint is done, so the region can be deleted
            // right after it.
            HRGN everything = CreateRectRgn(-8000, -8000, 8000, 8000);
            SendMessageA(active->handle, WM_NCPAINT, reinterpret_cast<WPARAM>(everything), 0);
            DeleteObject(everything);
        }
    }
    return 0;
}

LRESULT JOnKeyDown(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    if (JRouteKeyDown(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam))) return 0;
    return DefWindowProcW(handle, WM_KEYDOWN, wParam, lParam);
}

LRESULT JOnKeyUp(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    if (JRouteKeyUp(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam))) return 0;
    return DefWindowProcW(handle, WM_KEYUP, wParam, lParam);
}

LRESULT JOnSystemKeyDown(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    // An unclaimed key must reach DefWindowProcW, or system keys such as Alt+F4 stop working.
    if (JRouteSystemKeyDown(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam))) return 0;
    return DefWindowProcW(handle, WM_SYSKEYDOWN, wParam, lParam);
}

LRESULT JOnSystemKeyUp(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    if (JRouteSystemKeyUp(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam))) return 0;
    return DefWindowProcW(handle, WM_SYSKEYUP, wParam, lParam);
}

LRESULT JOnMouseMove(JWindow* window, HWND, WPARAM, LPARAM lParam) {
    JRoutePointerMoved(window, LowSigned(lParam), HighSigned(lParam));
    return 0;
}

LRESULT JOnQueryNewPalette(JWindow*, HWND, WPARAM, LPARAM) {
    // Zero tells the system that no palette was realised, 1 that one was.
    if (!JPaletteDisplay()) return 0;
    JRealisePalette();
    return 1;
}

// The vertical codes equal their horizontal counterparts (SB_LINEUP is SB_LINELEFT), so one switch
// serves both bars. SB_PAGEUP gives part 1, amount -1; SB_THUMBPOSITION at 37 gives part 3, amount
// 37. On false both outputs are left untouched.
bool JScrollRequestPart(std::uint16_t request, std::int16_t position, std::int16_t* part, std::int16_t* amount) {
    switch (request) {
    case SB_LINEUP: *part = 0, *amount = -1; return true;
    case SB_LINEDOWN: *part = 0, *amount = 1; return true;
    case SB_PAGEUP: *part = 1, *amount = -1; return true;
    case SB_PAGEDOWN: *part = 1, *amount = 1; return true;
    case SB_TOP: *part = 2, *amount = -1; return true;
    case SB_BOTTOM: *part = 2, *amount = 1; return true;
    case SB_THUMBPOSITION: *part = 3, *amount = position; return true;
    }
    return false;
}
