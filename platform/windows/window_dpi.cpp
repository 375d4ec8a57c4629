#include "platform/windows/window_dpi.h"

#include <windows.h>

#include "core/display_scale.h"
#include "platform/graphics/draw_state.h"
#include "platform/windows/desktop.h"
#include "platform/windows/message_handlers.h"
#include "platform/windows/screen_listeners.h"

namespace {

// Only newer systems have a per-window dpi; looked up once, so that the
// program still starts where the function is missing.
using WindowDpiFunction = UINT(WINAPI*)(HWND);

WindowDpiFunction WindowDpiOfSystem() {
    static const auto function = reinterpret_cast<WindowDpiFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    return function;
}

} // namespace

std::int16_t JPlatformWindowDpi(JWindowHandle window) {
    UINT dpi = 0;
    if (WindowDpiFunction function = WindowDpiOfSystem(); function && window) dpi = function(window);
    if (dpi == 0) {
        HDC screen = GetDC(nullptr);
        dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
    }
    return dpi == 0 ? kBaseDpi : static_cast<std::int16_t>(dpi);
}

void JSetFrameworkDpi(std::int16_t dpi) {
    JDesktop* desktop = JTheDesktop();
    if (!desktop || dpi <= 0 || dpi == desktop->dpi) return;
    desktop->dpi = dpi;
    JScaleStateFonts(dpi);
    JNotifyScreenListeners(JScreenChange::Scale);
}

LRESULT JOnDpiChanged(JWindow*, HWND handle, WPARAM wParam, LPARAM lParam) {
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam))
        SetWindowPos(handle, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The framework lays every window out at one dpi. When it is this one's
    // already (another window brought it), the suggested rectangle is still
    // the old size scaled, so the windows fit themselves to their content.
    const auto dpi = static_cast<std::int16_t>(HIWORD(wParam));
    if (dpi == JFrameworkDpi())
        JNotifyScreenListeners(JScreenChange::Scale);
    else
        JSetFrameworkDpi(dpi);
    return 0;
}

std::int16_t JFrameworkDpi() {
    const JDesktop* desktop = JTheDesktop();
    return desktop ? desktop->dpi : kBaseDpi;
}

std::int16_t JFrameworkScaled(int pixels) { return JScaled(pixels, JFrameworkDpi()); }

std::int16_t JFrameworkPictureFactor() { return JPictureFactor(JFrameworkDpi()); }
