#include "platform/input/key_focus.h"

#include <windows.h>

#include "platform/windows/activation.h"
#include "platform/windows/window.h"
#include "views/focus_order.h"

void JSetKeyFocus(JWindow* window, JView* view) {
    JView* old = window->keyFocus;
    if (old == view) return;
    window->keyFocus = view;
    if (old) old->viewClass->focusChanged(old, false);
    if (view) view->viewClass->focusChanged(view, true);
    JRestoreFocus();
}

JView* JKeyFocus(const JWindow* window) { return window ? window->keyFocus : nullptr; }

bool JHasKeyFocus(const JView* view) { return view && view->window && view->window->keyFocus == view; }

void JMoveKeyFocus(JWindow* window, bool forward) {
    JView* next = JNextFocusView({window->rootViews, window->rootViewCount}, window->keyFocus, forward);
    if (next) JSetKeyFocus(window, next);
}

JWindowHandle JKeyFocusControl(const JWindow* window) {
    JView* view = JKeyFocus(window);
    if (!view || !JCanHoldFocus(view)) return nullptr;
    auto handle = static_cast<HWND>(view->viewClass->nativeHandle(view));
    return handle && IsWindowEnabled(handle) ? handle : nullptr;
}
