// JPushButton: a platform push button. A click is reported by the
// platform's command notification; the subclass ends text editing on a
// press and, after the release, hands the keyboard focus back to the modal
// or main window (a click would otherwise leave it on the button). Holding
// the window's keyboard focus it holds the platform's and draws its mark.
#include <windows.h>

#include "core/memory.h"
#include "core/text.h"
#include "core/timers.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/controls/native_control.h"
#include "platform/input/input_routing.h"
#include "platform/input/key_event.h"
#include "platform/input/key_focus.h"
#include "platform/input/modifier_keys.h"
#include "platform/input/routing_hooks.h"
#include "platform/loop/wide_text.h"
#include "platform/windows/activation.h"
#include "views/control_sizes.h"
#include "views/view_seam.h"

JViewClass JPushButton;

namespace {

struct PushButtonRecord {
    JNativeControl native;
    JButtonAction action;
    std::int32_t isDefault;
    char* title;
    JTimerTask* focusTask; // pending focus restoration, cancelled with the view
};

PushButtonRecord* Record(const JView* view) { return static_cast<PushButtonRecord*>(view->privateData); }

void PressedKeyFunction() {}
const auto kPressedKey = reinterpret_cast<std::uintptr_t>(&PressedKeyFunction);

void RestoreFocusAfterClick(void* userData) {
    auto* view = static_cast<JView*>(userData);
    Record(view)->focusTask = nullptr;
    JTakeViewProperty(view, kPressedKey);
    JRestoreFocus();
}

std::uint32_t Number(WPARAM value) { return static_cast<std::uint32_t>(value); }

LRESULT CALLBACK ButtonProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    JView* view = JViewOfControl(handle);
    if (!view) return 0;
    PushButtonRecord* record = Record(view);
    switch (message) {
    // Holding the keyboard focus, the button takes Space as the platform's
    // buttons do (pressed down, clicked on the release); every other key
    // goes where it would without the button.
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) break;
        JRouteKeyDown(Number(wParam), static_cast<std::uint32_t>(lParam));
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE) break;
        JRouteKeyUp(Number(wParam), static_cast<std::uint32_t>(lParam));
        return 0;
    case WM_SYSKEYDOWN:
        if (JRouteSystemKeyDown(Number(wParam), static_cast<std::uint32_t>(lParam))) return 0;
        break;
    case WM_SYSKEYUP:
        if (JRouteSystemKeyUp(Number(wParam), static_cast<std::uint32_t>(lParam))) return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        JEndTextEditing();
        JSetViewProperty(view, kPressedKey, view);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: JEndTextEditing(); break;
    case WM_LBUTTONUP:
        if (JHasViewProperty(view, kPressedKey) && !record->focusTask)
            record->focusTask = JScheduleTask(RestoreFocusAfterClick, view, 0);
        break;
    default: break;
    }
    return JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
}

DWORD ButtonStyle(const PushButtonRecord* record) {
    return record->isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void Init(JView* view) {
    auto* record = static_cast<PushButtonRecord*>(JAlloc(sizeof(PushButtonRecord)));
    *record = {{}, nullptr, 0, JStrDup(""), nullptr};
    view->privateData = record;
    JCreateNativeControl(view, &record->native, "button", ButtonStyle(record), ButtonProcedure);
}

void Dispose(JView* view) {
    PushButtonRecord* record = Record(view);
    if (record->focusTask) JCancelTask(record->focusTask);
    JDestroyNativeControl(view, &record->native);
    JStrFree(record->title);
    JFree(record);
}

void SetSize(JView* view, std::int16_t width, std::int16_t height) {
    JViewSize natural = JPushButtonNaturalSize(JControlTextSize(view, Record(view)->title), JViewDpi(view));
    JNativeResize(view, width ? width : natural.width, height ? height : natural.height);
}

void Command(JView* view, std::uint16_t) {
    if (JButtonAction action = Record(view)->action) action(view);
}

bool AcceptsFocus(JView*) { return true; }

// Space reaches the view itself only while the platform's focus is not on
// the button (the button takes it there).
void KeyDown(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    if (event.character == kCharSpace && !(event.modifiers & (kModifierCtrl | kModifierAlt)) && JHasKeyFocus(view)) {
        JPressPushButton(view);
        return;
    }
    JBaseViewClass().keyDown(view, event, x, y);
}

} // namespace

void JInitPushButtonClass() {
    JPushButton = JBaseViewClass();
    JPushButton.init = Init;
    JPushButton.dispose = Dispose;
    JPushButton.setStyle = JNativeSetStyle;
    JPushButton.setSize = SetSize;
    JPushButton.setPosition = JNativeSetPosition;
    JPushButton.show = JNativeShow;
    JPushButton.hide = JNativeHide;
    JPushButton.enable = JNativeEnable;
    JPushButton.disable = JNativeDisable;
    JPushButton.controlCommand = Command;
    JPushButton.keyDown = KeyDown;
    JPushButton.acceptsFocus = AcceptsFocus;
    JPushButton.nativeHandle = JNativeHandle;
    JPushButton.nativeProcedure = JNativePlatformProcedure;
}

void JSetPushButtonTitle(JView* button, const char* title) {
    PushButtonRecord* record = Record(button);
    JStrFree(record->title);
    record->title = JStrDup(title ? title : "");
    if (record->native.handle) JSetWindowTextUtf8(record->native.handle, record->title);
}

void JSetPushButtonDefault(JView* button, bool isDefault) {
    PushButtonRecord* record = Record(button);
    record->isDefault = isDefault ? 1 : 0;
    if (record->native.handle) SendMessageA(record->native.handle, BM_SETSTYLE, ButtonStyle(record), TRUE);
}

void JSetPushButtonAction(JView* button, JButtonAction action) { Record(button)->action = action; }

void JPressPushButton(JView* button) {
    if (!(button->flags & kViewEnabled)) return;
    if (JButtonAction action = Record(button)->action) action(button);
}
