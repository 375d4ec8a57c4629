// The platform child windows of push buttons, text fields and scroll bars.
#include "platform/controls/native_control.h"

#include <cstring>

#include "core/memory.h"
#include "core/slot_table.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/text_drawing.h"
#include "platform/input/key_focus.h"
#include "platform/loop/wide_text.h"
#include "platform/windows/activation.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "views/view_seam.h"

namespace {

// Valid only for views whose privateData points to a JNativeControl, or to a record that begins
// with one.
JNativeControl* Control(JView* view) { return static_cast<JNativeControl*>(view->privateData); }

// A control holds its font's handle: counted as a selection, the font cache
// never deletes it from under the control.
JFont* TakeFont(JDrawState* state) {
    JFont* font = state ? state->font : nullptr;
    if (font && JFontHandleOf(font)) ++font->selectionCount;
    return font;
}

void GiveFontBack(JFont* font) {
    if (font && font->selectionCount > 0) --font->selectionCount;
}

// A null handle is a valid answer: WM_SETFONT then makes the control use the system font.
HFONT HandleOf(JFont* font) { return font ? static_cast<HFONT>(JFontHandleOf(font)) : nullptr; }

} // namespace

// Sets the record to empty first, so that on any early return the handle is null and the id -1,
// which the functions below take as a view without a platform window. The view's position, size
// and style must be set before the call, as the window is made from them.
void JCreateNativeControl(JView* view, JNativeControl* control, const char* className, DWORD style,
                          WNDPROC procedure) {
    *control = {nullptr, nullptr, -1, nullptr};
    JWindow* window = view->window;
    if (!window || !window->handle) return;
    // The slot is taken before the window exists because its number becomes the child's id.
    // ControlView later uses that id to find the view again, and a failed creation gives the slot
    // back.
    std::int32_t id = JTakeSlot(&window->controls, view);
    HWND handle = CreateWindowExA(0, className, "", WS_CHILD | style, view->x, view->y, view->width, view->height,
                                  window->handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  JTheDesktop()->instance, nullptr);
    if (!handle) {
        JReleaseSlot(&window->controls, id);
        return;
    }
    control->handle = handle;
    control->id = id;
    control->font = TakeFont(view->style);
    SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(HandleOf(control->font)), FALSE);
    // Stored before the procedure is replaced, so that the new procedure can find the view from
    // its first message on. The pointer must fit in a LONG.
    SetWindowLongA(handle, GWL_USERDATA, reinterpret_cast<LONG>(view));
    if (procedure) {
        control->platformProcedure =
            reinterpret_cast<WNDPROC>(SetWindowLongA(handle, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
    }
}

// Can be called again, or for a control that never got a window: the handle, id and font are
// reset, so a second call finds nothing to release.
void JDestroyNativeControl(JView* view, JNativeControl* control) {
    HWND handle = control->handle;
    // Cleared before anything else, so that code reached through messages during the destruction
    // sees a view without a window.
    control->handle = nullptr;
    if (handle) {
        // From here on JViewOfControl answers null for this window, so messages sent while it is
        // destroyed no longer reach the view.
        SetWindowLongA(handle, GWL_ID, kOrphanControlId);
        SetWindowLongA(handle, GWL_USERDATA, 0);
        // The platform's own procedure frees what it allocated for the control.
        if (control->platformProcedure)
            SetWindowLongA(handle, GWL_WNDPROC, reinterpret_cast<LONG>(control->platformProcedure));
        if (view->window && control->id >= 0) JReleaseSlot(&view->window->controls, control->id);
        DestroyWindow(handle);
    }
    control->id = -1;
    // The font is given back only after the window is gone; until then the window still uses its
    // handle.
    GiveFontBack(control->font);
    control->font = nullptr;
}

// Null for no window, for an orphan, and for a window whose user data is zero. The result is only
// what the user data says; ControlView checks it against the window's slots.
JView* JViewOfControl(HWND handle) {
    if (!handle || GetWindowLongA(handle, GWL_ID) == kOrphanControlId) return nullptr;
    return reinterpret_cast<JView*>(GetWindowLongA(handle, GWL_USERDATA));
}

// Answers 0 without passing the message on when no procedure was replaced.
LRESULT JCallPlatformProcedure(const JNativeControl* control, HWND handle, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    if (!control->platformProcedure) return 0;
    return CallWindowProcA(control->platformProcedure, handle, message, wParam, lParam);
}

void JNativeSetStyle(JView* view, JDrawState* state) {
    JNativeControl* control = Control(view);
    view->style = state;
    if (!control->handle) return;
    JFont* old = control->font;
    // The new font is counted before the old one is released. When both states share a font, its
    // count goes 1, 2, 1 instead of touching 0, where the font cache could delete the handle still
    // in use.
    control->font = TakeFont(state);
    GiveFontBack(old);
    SendMessageA(control->handle, WM_SETFONT, reinterpret_cast<WPARAM>(HandleOf(control->font)), TRUE);
}

// The size is taken as given; zero does not mean a natural size here. The platform is told not to
// redraw, so the two invalidations are what repaints the old and the new area.
void JNativeResize(JView* view, std::int16_t width, std::int16_t height) {
    JInvalidateView(view);
    view->width = width;
    view->height = height;
    if (HWND handle = Control(view)->handle)
        SetWindowPos(handle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
    JInvalidateView(view);
}

// Works like JNativeResize: the view's fields change even without a platform window, and the
// invalidations replace the platform's own redraw.
void JNativeSetPosition(JView* view, std::int16_t x, std::int16_t y) {
    JInvalidateView(view);
    view->x = x;
    view->y = y;
    if (HWND handle = Control(view)->handle)
        SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
    JInvalidateView(view);
}

void JNativeShow(JView* view) {
    if (HWND handle = Control(view)->handle) {
        // SW_SHOWNA shows the control without activating it, so showing a view does not take the
        // activation from another window.
        ShowWindow(handle, SW_SHOWNA);
        InvalidateRect(handle, nullptr, FALSE);
    }
}

void JNativeHide(JView* view) {
    if (HWND handle = Control(view)->handle) ShowWindow(handle, SW_HIDE);
}

// A control holding the keyboard focus takes the platform's focus back when
// it is enabled again, if the main window has it meanwhile.
void JNativeEnable(JView* view) {
    HWND handle = Control(view)->handle;
    if (!handle) return;
    EnableWindow(handle, TRUE);
    const JDesktop* desktop = JTheDesktop();
    if (JHasKeyFocus(view) && desktop && GetFocus() == desktop->mainWindow) JRestoreFocus();
}

// A disabled control cannot keep the platform's focus: it goes where it
// goes without the control, not nowhere (where keys would reach no window).
void JNativeDisable(JView* view) {
    HWND handle = Control(view)->handle;
    if (!handle) return;
    bool focused = GetFocus() == handle;
    EnableWindow(handle, FALSE);
    if (focused) JRestoreFocus();
}

JWindowHandle JNativeHandle(JView* view) { return Control(view)->handle; }

JNativeProcedure JNativePlatformProcedure(JView* view) {
    return reinterpret_cast<JNativeProcedure>(Control(view)->platformProcedure);
}

// Platform edit controls break lines at a carriage return and line feed, while the framework's
// text has line feeds alone. `text` must not be null, and must not already hold carriage returns
// before its line feeds, or they would be doubled.
void JSetPlatformText(HWND handle, const char* text) {
    if (!handle) return;
    std::size_t feeds = 0, length = 0;
    for (const char* p = text; *p; ++p, ++length)
        if (*p == '\n') ++feeds;
    // Room for one extra character per line feed and the end: "a\nb" has length 3 and 1 feed, so 5
    // bytes are allocated, and the loop below fills exactly those.
    auto* converted = static_cast<char*>(JAlloc(static_cast<std::int32_t>(length + feeds + 1)));
    char* out = converted;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') *out++ = '\r';
        *out++ = *p;
    }
    *out = 0;
    JSetWindowTextUtf8(handle, converted);
    JFree(converted);
}

void JMakeControlCurrent(JView* view) { JViews().makeCurrent(JViews().user, view->window, view->style); }

// Measures in the view's own style, which stays current afterwards. A null text counts as empty.
JViewSize JControlTextSize(JView* view, const char* text) {
    JMakeControlCurrent(view);
    JExtent extent = JTextExtent(text ? text : "");
    return {static_cast<std::int16_t>(extent.left + extent.right),
            static_cast<std::int16_t>(extent.ascent + extent.descent)};
}

namespace {

// The view a platform child of `window` stands for, unless it is an orphan
// or its view is being disposed.
JView* ControlView(JWindow* window, HWND control) {
    JView* view = JViewOfControl(control);
    if (!view || view->window != window) return nullptr;
    auto id = static_cast<std::int32_t>(GetWindowLongA(control, GWL_ID));
    // The id is checked against the slot count before it is used as an index. The slot must then
    // hold this very view, which rules out a child whose id or user data belongs to something
    // else.
    if (id < 0 || id >= window->controls.slotCount || JSlotData(&window->controls, id) != view) return nullptr;
    if (view->flags & kViewDisposing) return nullptr;
    return view;
}

} // namespace

// Installed by JStartControls as a hook. A notification from a child that ControlView does not
// recognise is dropped; otherwise the view's class decides what it means.
void JControlCommand(JWindow* window, JWindowHandle control, std::uint16_t notification, std::uint16_t) {
    if (JView* view = ControlView(window, static_cast<HWND>(control)))
        view->viewClass->controlCommand(view, notification);
}

// Takes the same path as JControlCommand, handing the class the request as a signed value and the
// position unchanged.
void JControlScroll(JWindow* window, JWindowHandle control, std::uint16_t request, std::int16_t position) {
    if (JView* view = ControlView(window, static_cast<HWND>(control)))
        view->viewClass->controlScroll(view, static_cast<std::int16_t>(request), position);
}
