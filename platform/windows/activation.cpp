// Activation: the front window becomes the framework's active window.
#include "platform/windows/activation.h"

#include <windows.h>

#include "platform/input/input_routing.h"
#include "platform/input/key_focus.h"
#include "platform/screen/screen_port.h"
#include "platform/windows/desktop.h"
#include "platform/windows/pair_list.h"
#include "platform/windows/window_internal.h"

namespace {

bool applicationActive = false;
JPairList<JAppActiveListener> appActiveListeners;

// The modal window; else the topmost top-level window when it is a visible
// JWindow; else the topmost visible child of the main window when it is a
// JWindow (a native control's window gives null).
JWindow* FrontWindow() {
    if (JWindow* modal = JModalWindow()) return modal;
    HWND top = GetTopWindow(nullptr);
    // The screen port's layer stays above every window; it is never in front.
    while (top && JIsScreenLayerWindow(top)) top = GetWindow(top, GW_HWNDNEXT);
    if (top && IsWindowVisible(top)) {
        if (JWindow* window = JWindowOfHandle(top)) return window;
    }
    const JDesktop* desktop = JTheDesktop();
    if (!desktop) return nullptr;
    for (HWND child = GetTopWindow(desktop->mainWindow); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child)) return JWindowOfHandle(child);
    }
    return nullptr;
}

void SendActivation(HWND handle, bool active) {
    SendMessageA(handle, WM_NCACTIVATE, active, 0);
    SendMessageA(handle, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

} // namespace

void JUpdateActivation() {
    JWindow* front = FrontWindow();
    JWindow* old = JActiveWindow();
    if (front == old) return;
    if (old) {
        JSetActiveWindow(nullptr);
        SendActivation(old->handle, false);
    }
    if (front && !(front->flags & kWindowClosing)) {
        JSetActiveWindow(front);
        SendActivation(front->handle, true);
    } else {
        JRestoreFocus();
    }
}

void JRestoreFocus() {
    if (!applicationActive) return;
    if (JWindow* modal = JModalWindow()) SetFocus(modal->handle);
    else if (HWND control = JKeyFocusControl(JActiveWindow())) SetFocus(control);
    else if (const JDesktop* desktop = JTheDesktop()) SetFocus(desktop->mainWindow);
}

bool JApplicationActive() { return applicationActive; }

void JAddAppActiveListener(JAppActiveListener function, void* userData) { appActiveListeners.Add(function, userData); }

void JRemoveAppActiveListener(JAppActiveListener function, void* userData) {
    appActiveListeners.Remove(function, userData);
}

void JSetApplicationActive(bool active) {
    applicationActive = active;
    for (int i = 0; i < appActiveListeners.count; ++i) {
        appActiveListeners.pairs[i].function(appActiveListeners.pairs[i].userData, active);
    }
}
