// What every platform-run control shares: its platform child window inside
// the view's window, the id the window's control table handed out, the
// font it was given, and the platform procedure it replaced.
#pragma once

#include <windows.h>

#include <cstdint>

#include "views/view.h"

struct JFont;
struct JWindow;

// A platform child that no longer belongs to a view carries this id.
inline constexpr int kOrphanControlId = 3565;

struct JNativeControl {
    HWND handle;
    WNDPROC platformProcedure; // null unless subclassed
    std::int32_t id; // -1 without a platform window
    JFont* font; // the one use the control holds
};

// Creates the platform window for the view (hidden, at the view's place and
// size, the view's font) and, with `procedure`, subclasses it.
void JCreateNativeControl(JView* view, JNativeControl* control, const char* className, DWORD style,
                          WNDPROC procedure);
// Orphans, unregisters and destroys the platform window; gives the font back.
void JDestroyNativeControl(JView* view, JNativeControl* control);
// The view a control belongs to, or null for an orphan.
JView* JViewOfControl(HWND handle);
// The platform's own procedure for a message (0 without one).
LRESULT JCallPlatformProcedure(const JNativeControl* control, HWND handle, UINT message, WPARAM wParam,
                               LPARAM lParam);

// The common operations, for classes to put in their tables; each finds
// its JNativeControl at the start of the view's private record.
void JNativeSetStyle(JView* view, JDrawState* state);
void JNativeSetPosition(JView* view, std::int16_t x, std::int16_t y);
void JNativeShow(JView* view);
void JNativeHide(JView* view);
void JNativeEnable(JView* view);
void JNativeDisable(JView* view);
JWindowHandle JNativeHandle(JView* view);
JNativeProcedure JNativePlatformProcedure(JView* view);
// Stores the size and sizes the platform window, invalidating before and after.
void JNativeResize(JView* view, std::int16_t width, std::int16_t height);

// The control's text from one with line feeds: carriage return and line feed.
void JSetPlatformText(HWND handle, const char* text);

// The view's port and style made current, for measuring.
void JMakeControlCurrent(JView* view);
// The extent of a text in the view's style font: left + right by ascent + descent.
JViewSize JControlTextSize(JView* view, const char* text);

// The control hooks the window procedures hand the command and scroll
// messages naming a control to; orphans and views being disposed are ignored.
void JControlCommand(JWindow* window, JWindowHandle control, std::uint16_t notification, std::uint16_t id);
void JControlScroll(JWindow* window, JWindowHandle control, std::uint16_t request, std::int16_t position);
