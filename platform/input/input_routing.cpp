// Input routing: pointer tracking with enter and leave, presses followed with
// the platform's mouse capture to their release, keys to the active window
// (or the modal one) and the window keys Ctrl+F4 and Ctrl+F6.
#include "platform/input/input_routing.h"

#include <windows.h>

#include "core/menu_model.h"
#include "platform/input/modifier_keys.h"
#include "platform/input/routing_hooks.h"
#include "platform/menus/menu_commands.h"
#include "platform/windows/activation.h"
#include "platform/windows/cursor.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window_handlers.h"
#include "platform/windows/window_internal.h"
#include "views/view.h"

namespace {

// Stored in lastPointer.x alone to mark the position as forgotten; the next JTrackPointer then
// counts as a move even where the pointer stands still.
constexpr std::int16_t kNoPosition = -32768;

// The windows and views here are borrowed, not owned. Whoever destroys one must first pass it to
// JForgetWindow or JForgetView, or later input would be sent to a dead pointer.
struct Routing {
    JWindow* activeWindow = nullptr;
    JWindow* modalWindow = nullptr;
    // Takes presses wherever they fall, without a hit test, and the keys while a modal window is
    // up. JSetModalWindow clears it on a change, so set it after that call.
    JView* focusView = nullptr;
    JWindow* windowUnderPointer = nullptr;
    JView* viewUnderPointer = nullptr;
    bool tracking = false; // a press is in progress
    JWindow* captureWindow = nullptr;
    JView* captureView = nullptr;
    // While set, new presses go to the window's handler instead of a view, and EndPress leaves the
    // platform capture alone.
    bool explicitCapture = false; // the application holds the platform capture
    JPoint lastPointer{kNoPosition, 0};
    // Set when a key-down was used as a menu shortcut; the next key-up to arrive is swallowed and
    // clears it.
    bool suppressKeyUp = false;
    bool suppressSystemKeyUp = false;
    bool shortcutsWhileModal = false; // never set by this program
};

Routing routing;

// Ctrl and Alt together make a key a menu shortcut.
bool IsShortcutKey(const JKeyEvent& event) {
    constexpr std::uint16_t ctrlAlt = kModifierCtrl | kModifierAlt;
    return (event.modifiers & ctrlAlt) == ctrlAlt;
}

const JViewHooks& Views() { return JViewOperations(); }

// Null means no view takes the input, and callers fall back to the window's own handler.
JView* HitTest(JWindow* window, JPoint local) {
    if (!window || !Views().hitTest) return nullptr;
    return Views().hitTest(window, local);
}

void MakeViewCurrent(JView* view) {
    if (Views().makeCurrent) Views().makeCurrent(view);
}

// A position local to `window` (null: the main window) in desktop terms.
JPoint ToDesktop(JWindow* window, std::int16_t x, std::int16_t y) {
    if (window) return JLocalToDesktop(window, {x, y});
    const JFrameGeometry& main = JTheDesktop()->geometry;
    return {static_cast<std::int16_t>(x + main.contentLeft), static_cast<std::int16_t>(y + main.contentTop)};
}

// The point is in desktop coordinates, like the geometry. With contentLeft 100 and contentWidth
// 50, x from 100 to 149 is inside and 150 is not.
bool InsideContent(const JWindow* window, JPoint p) {
    const JFrameGeometry& g = window->geometry;
    return p.x >= g.contentLeft && p.x <= g.contentLeft + g.contentWidth - 1 && p.y >= g.contentTop &&
           p.y <= g.contentTop + g.contentHeight - 1;
}

// The mouse message's flags carry Ctrl and Shift but not Alt, so Alt is read from the key state
// instead.
std::uint16_t PressModifiers(std::uint32_t messageKeys) {
    std::uint16_t modifiers = 0;
    if (messageKeys & MK_CONTROL) modifiers |= kModifierCtrl;
    if (messageKeys & MK_SHIFT) modifiers |= kModifierShift;
    if (GetKeyState(VK_MENU) & 0x8000) modifiers |= kModifierAlt;
    return modifiers;
}

// Clears the press before releasing the capture, because ReleaseCapture sends its notice to the
// window at once and code run by that must no longer find a press. Whether the capture is ours has
// to be worked out first, while tracking still holds its old value.
void EndPress() {
    bool hadCapture = routing.tracking && !routing.explicitCapture;
    routing.captureWindow = nullptr;
    routing.captureView = nullptr;
    routing.tracking = false;
    if (hadCapture) ReleaseCapture();
}

// A press reaches its window: the view under it (or the focus view) gets it
// in the window's local coordinates.
void StartPress(JWindow* window, std::uint16_t buttons, JPoint desktop) {
    JEndTextEditing();
    JPoint local = JDesktopToLocal(window, desktop);
    JView* view = routing.focusView ? routing.focusView : HitTest(window, local);
    routing.tracking = true;
    routing.captureWindow = window;
    // With the application's own capture no view is recorded, so the moves and the release of this
    // press go to the window's handler too.
    if (routing.explicitCapture) view = nullptr;
    else SetCapture(window->handle);
    // Recorded before the handler runs: a handler that calls JTransferPress or JForgetView must
    // find the press complete.
    routing.captureView = view;
    if (view && Views().mouseDown) {
        MakeViewCurrent(view);
        Views().mouseDown(view, buttons, local.x, local.y);
    } else {
        JCallMouseHandler(window, JWindowEvent::mouseDown, buttons, local.x, local.y);
    }
}

// A release without a press in progress is ignored, such as the one after a click that only
// activated a window. The target is copied and the press ended before the handler runs, so a press
// begun inside the handler is not ended by this one.
void DeliverRelease(std::uint16_t buttons, JPoint desktop) {
    if (!routing.tracking) return;
    JWindow* window = routing.captureWindow;
    JView* view = routing.captureView;
    EndPress();
    if (!window) return;
    JPoint local = JDesktopToLocal(window, desktop);
    if (view && Views().mouseUp) {
        MakeViewCurrent(view);
        Views().mouseUp(view, buttons, local.x, local.y);
    } else {
        JCallMouseHandler(window, JWindowEvent::mouseUp, buttons, local.x, local.y);
    }
}

JPoint PointerLocalTo(const JWindow* window) { return JDesktopToLocal(window, JMousePosition()); }

// Keys go to the view holding the window's keyboard focus, else to the view
// under the pointer.
JView* KeyTarget(JWindow* window, JPoint local) {
    if (window->keyFocus) return window->keyFocus;
    return HitTest(window, local);
}

void DeliverKeyDown(JWindow* window, JView* view, const JKeyEvent& event, JPoint local) {
    bool shortcuts = true;
    // A modal window replaces whatever target the caller chose, which is why JRouteSystemKeyDown
    // may pass nulls. Shortcuts are then off, and a Ctrl+Alt key arrives as an ordinary key.
    if (routing.modalWindow) {
        window = routing.modalWindow;
        view = routing.focusView;
        local = PointerLocalTo(window);
        shortcuts = routing.shortcutsWhileModal;
    }
    if (shortcuts && IsShortcutKey(event)) {
        JMenuShortcut(event);
        routing.suppressKeyUp = true;
        return;
    }
    JEndTextEditing();
    if (view && Views().keyDown) Views().keyDown(view, event, local.x, local.y);
    else if (window) JCallKeyHandler(window, JWindowEvent::keyDown, event, local.x, local.y);
}

void DeliverKeyUp(JWindow* window, JView* view, const JKeyEvent& event, JPoint local) {
    // Checked before the modal window, since the shortcut may have opened one, which must not
    // receive the key-up of a key it never saw go down.
    if (routing.suppressKeyUp) {
        routing.suppressKeyUp = false;
        return;
    }
    if (routing.modalWindow) {
        window = routing.modalWindow;
        view = routing.focusView;
        local = PointerLocalTo(window);
    }
    if (view && Views().keyUp) Views().keyUp(view, event, local.x, local.y);
    else if (window) JCallKeyHandler(window, JWindowEvent::keyUp, event, local.x, local.y);
}

// Alt with Up or Down is the focused view's (a pop-up opens on it); the
// platform sees the key as well, so that releasing Alt afterwards does not
// take the keys into the menu bar.
void AltArrowToKeyFocus(std::uint32_t keyNumber, std::uint32_t keyData) {
    JWindow* window = routing.activeWindow;
    if (routing.modalWindow || !window || !window->keyFocus || (keyNumber != VK_UP && keyNumber != VK_DOWN)) return;
    JKeyEvent events[2];
    if (JTranslateKey(keyNumber, keyData, events) != 1) return;
    JPoint local = PointerLocalTo(window);
    DeliverKeyDown(window, window->keyFocus, events[0], local);
}

// With the main window alone in front the keys have nowhere to go, but the
// menu bar is there and shows its shortcuts: they work. The key-up finds no
// window either, so it is swallowed all the same.
void ShortcutWithoutWindow(std::uint32_t keyNumber, std::uint32_t keyData) {
    JKeyEvent events[2];
    int count = JTranslateKey(keyNumber, keyData, events);
    for (int i = 0; i < count; ++i)
        if (IsShortcutKey(events[i])) JMenuShortcut(events[i]);
}

// Ctrl+F4 asks the front window to close, Ctrl+F6 sends it to the back.
bool TakenAsWindowKey(std::uint32_t keyNumber) {
    // Without a front window, or under a modal one, the key is not taken and goes on as an
    // ordinary key.
    if (!(GetKeyState(VK_CONTROL) & 0x8000) || routing.modalWindow) return false;
    if (keyNumber != VK_F4 && keyNumber != VK_F6) return false;
    JWindow* front = JFrontWindow();
    if (!front) return false;
    if (keyNumber == VK_F4) {
        JRequestClose(front);
    } else {
        SetWindowPos(front->handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        JRestoreFocus();
    }
    return true;
}

} // namespace

// Going from none to modal disables the main window and the menus, and going back enables them.
// Changing from one modal window to another leaves both disabled and swaps only the two windows'
// own enabled states. Setting the same window again returns early and so keeps its focus view.
void JSetModalWindow(JWindow* window) {
    JWindow* old = routing.modalWindow;
    if (window == old) return;
    routing.focusView = nullptr;
    routing.lastPointer.x = kNoPosition;
    routing.shortcutsWhileModal = false;
    const JDesktop* desktop = JTheDesktop();
    if (!old && window) {
        if (desktop) EnableWindow(desktop->mainWindow, FALSE);
        JDisableMenusForModal();
    } else if (old && !window) {
        if (desktop) EnableWindow(desktop->mainWindow, TRUE);
        JEnableMenusAfterModal();
    } else if (old && window) {
        EnableWindow(old->handle, FALSE);
        EnableWindow(window->handle, TRUE);
    }
    routing.modalWindow = window;
}

JWindow* JModalWindow() { return routing.modalWindow; }

void JSetFocusView(JView* view) { routing.focusView = view; }

JView* JFocusView() { return routing.focusView; }

JWindow* JActiveWindow() { return routing.activeWindow; }

void JSetActiveWindow(JWindow* window) { routing.activeWindow = window; }

// Takes desktop coordinates. During a press, moves go only to the window and view that got the
// press, wherever the pointer is, and enter and leave wait until it ends. Without a press the work
// is done even for an unmoved pointer, since a window or view may have appeared or gone beneath
// it.
void JTrackPointer(JPoint p) {
    bool moved = p.x != routing.lastPointer.x || p.y != routing.lastPointer.y;
    if (moved) routing.lastPointer = p;
    if (routing.tracking) {
        if (!moved || !routing.captureWindow) return;
        JPoint local = JDesktopToLocal(routing.captureWindow, p);
        if (routing.captureView && Views().mouseMoved) {
            MakeViewCurrent(routing.captureView);
            Views().mouseMoved(routing.captureView, local.x, local.y);
        } else {
            JCallMovedHandler(routing.captureWindow, local.x, local.y);
        }
        return;
    }
    // Only the modal window, or else the active one, is tracked; the pointer over another window
    // counts as being over none.
    JWindow* window = routing.modalWindow ? routing.modalWindow : routing.activeWindow;
    if (window && !InsideContent(window, p)) window = nullptr;
    JPoint local = JDesktopToLocal(window, p);
    JView* view = HitTest(window, local);
    if (routing.viewUnderPointer && routing.viewUnderPointer != view) {
        JView* left = routing.viewUnderPointer;
        // Cleared before the hook runs, so that tracking entered again from the hook does not
        // report the same leave twice. Leaves go view first, then window; enters go window first,
        // then view.
        routing.viewUnderPointer = nullptr;
        if (Views().mouseLeft) Views().mouseLeft(left);
    }
    if (routing.windowUnderPointer && routing.windowUnderPointer != window) {
        JWindow* left = routing.windowUnderPointer;
        routing.windowUnderPointer = nullptr;
        JCallWindowHandler(left, JWindowEvent::mouseLeft);
    }
    if (!window) return;
    if (window != routing.windowUnderPointer) {
        routing.windowUnderPointer = window;
        JCallWindowHandler(window, JWindowEvent::mouseEntered);
    }
    if (view && view != routing.viewUnderPointer) {
        routing.viewUnderPointer = view;
        if (Views().mouseEntered) Views().mouseEntered(view);
    }
    if (view && Views().mouseMoved) {
        MakeViewCurrent(view);
        Views().mouseMoved(view, local.x, local.y);
    } else {
        JCallMovedHandler(window, local.x, local.y);
    }
}

JPoint JLastPointerPosition() { return routing.lastPointer; }

void JForgetPointerPosition() { routing.lastPointer.x = kNoPosition; }

// Call before the view is destroyed. A press it holds ends without a mouse-up, and no leave is
// reported to it.
void JForgetView(JView* view) {
    if (!view) return;
    if (view->window && view->window->keyFocus == view) view->window->keyFocus = nullptr;
    if (routing.captureView == view) EndPress();
    if (routing.focusView == view) routing.focusView = nullptr;
    if (routing.viewUnderPointer == view) routing.viewUnderPointer = nullptr;
}

// A modal window is taken down through JSetModalWindow, not just cleared, so that the main window
// and the menus are enabled again.
void JForgetWindow(JWindow* window) {
    if (!window) return;
    if (routing.captureWindow == window) EndPress();
    if (routing.modalWindow == window) JSetModalWindow(nullptr);
    if (routing.activeWindow == window) routing.activeWindow = nullptr;
    if (routing.windowUnderPointer == window) routing.windowUnderPointer = nullptr;
}

void JCaptureMouse(JWindow* window) {
    routing.explicitCapture = true;
    SetCapture(window->handle);
}

void JReleaseMouse() {
    routing.explicitCapture = false;
    ReleaseCapture();
}

// Hands a press in progress to another window; x and y are local to the new one. The old target
// gets its release first, at the same desktop point, since StartPress overwrites the recorded
// target. Forgetting the position makes the next tracking report a move to the new target even if
// the pointer rests.
void JTransferPress(JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    if (!routing.tracking) return;
    JPoint desktop = JLocalToDesktop(window, {x, y});
    if (routing.captureWindow) DeliverRelease(buttons, desktop);
    StartPress(window, buttons, desktop);
    JForgetPointerPosition();
}

void JPostKeyDown(bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    JWindow* window = routing.activeWindow;
    if (!window) return;
    JKeyEvent key = event;
    // A posted key with Alt alone gains Ctrl, so it passes IsShortcutKey and reaches the menus.
    if (key.modifiers & kModifierAlt) key.modifiers |= kModifierCtrl;
    JView* view = hitTest ? HitTest(window, {x, y}) : nullptr;
    DeliverKeyDown(window, view, key, {x, y});
}

void JPostKeyUp(bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    JWindow* window = routing.activeWindow;
    if (!window) return;
    JView* view = hitTest ? HitTest(window, {x, y}) : nullptr;
    DeliverKeyUp(window, view, event, {x, y});
}

void JRoutePointerMoved(JWindow* window, std::int16_t x, std::int16_t y) { JTrackPointer(ToDesktop(window, x, y)); }

void JRoutePress(JWindow* window, std::uint16_t button, std::uint32_t messageKeys, std::int16_t x, std::int16_t y) {
    std::uint16_t buttons = button | PressModifiers(messageKeys);
    JPoint desktop = ToDesktop(window, x, y);
    // A modal window takes the press even when it fell on another window or the main one, so the
    // local position may lie outside its content.
    JWindow* target = routing.modalWindow;
    if (!target) {
        if (!window) return;
        if (window != routing.activeWindow) {
            // An activating click does nothing else.
            JEndTextEditing();
            JSelectWindow(window);
            return;
        }
        target = window;
    }
    StartPress(target, buttons, desktop);
}

void JRouteRelease(JWindow* window, std::uint16_t button, std::uint32_t messageKeys, std::int16_t x, std::int16_t y) {
    DeliverRelease(button | PressModifiers(messageKeys), ToDesktop(window, x, y));
}

bool JRouteKeyDown(std::uint32_t keyNumber, std::uint32_t keyData) {
    if (TakenAsWindowKey(keyNumber)) return true;
    JWindow* window = routing.activeWindow;
    if (!window) {
        ShortcutWithoutWindow(keyNumber, keyData);
        return true;
    }
    JPoint local = PointerLocalTo(window);
    JKeyEvent events[2];
    int count = JTranslateKey(keyNumber, keyData, events);
    // Chosen once for both possible events of the key.
    JView* view = KeyTarget(window, local);
    for (int i = 0; i < count; ++i) DeliverKeyDown(window, view, events[i], local);
    return true;
}

bool JRouteKeyUp(std::uint32_t keyNumber, std::uint32_t) {
    JWindow* window = routing.activeWindow;
    if (!window) return true;
    JPoint local = PointerLocalTo(window);
    JKeyEvent event{0, static_cast<std::uint8_t>(keyNumber), JModifierKeys()};
    DeliverKeyUp(window, KeyTarget(window, local), event, local);
    return true;
}

// False leaves the key to the platform's own handling. Alt itself and keys with Alt alone always
// go there; of the rest, only a Ctrl+Alt key that translates to exactly one event is taken.
bool JRouteSystemKeyDown(std::uint32_t keyNumber, std::uint32_t keyData) {
    if (keyNumber == VK_MENU) return false;
    if (JModifierKeys() == kModifierAlt) {
        AltArrowToKeyFocus(keyNumber, keyData);
        return false;
    }
    JKeyEvent events[2];
    if (JTranslateKey(keyNumber, keyData, events) != 1 || !IsShortcutKey(events[0])) return false;
    if (routing.modalWindow) {
        // The nulls are replaced by the modal window and its focus view in DeliverKeyDown.
        DeliverKeyDown(nullptr, nullptr, events[0], {0, 0});
    } else {
        JMenuShortcut(events[0]);
        routing.suppressSystemKeyUp = true;
    }
    return true;
}

bool JRouteSystemKeyUp(std::uint32_t, std::uint32_t) {
    // Only the key-up after a shortcut taken in JRouteSystemKeyDown is kept from the platform, and
    // only once.
    if (!routing.suppressSystemKeyUp) return false;
    routing.suppressSystemKeyUp = false;
    return true;
}

void JResetInputRouting() {
    // Must come before the reset: it needs the old modal window to see that the main window and
    // menus have to be enabled again.
    JSetModalWindow(nullptr);
    routing = Routing{};
}
