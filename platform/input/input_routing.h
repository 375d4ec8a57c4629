// Input routing: which window handler or view receives a pointer or key
// event, in which coordinates and with which modifiers; the press in
// progress with its mouse capture; and the modal window, which takes all
// input while it is shown.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "platform/input/key_event.h"

struct JView;
struct JWindow;

// The one window that receives all input while shown; null clears it.
// Disables the main window and the menus while one is up.
void JSetModalWindow(JWindow* window);
JWindow* JModalWindow();

// A view of the modal window that receives keys and presses.
void JSetFocusView(JView* view);
JView* JFocusView();

// The framework's active window (kept by the activation update).
JWindow* JActiveWindow();
void JSetActiveWindow(JWindow* window);

// Pointer tracking for a desktop position: enter, leave and move events to
// the window and view under the pointer, or moves to the pressed window.
// Pointer-move messages and the idle poll of the event loop call it.
void JTrackPointer(JPoint position);

// The last position JTrackPointer saw; x = -32768 when there is none.
JPoint JLastPointerPosition();
void JForgetPointerPosition();

// Drop every routing reference to a view or window being destroyed.
void JForgetView(JView* view);
void JForgetWindow(JWindow* window);

// The application holds the platform mouse capture itself (no view takes
// presses meanwhile).
void JCaptureMouse(JWindow* window);
void JReleaseMouse();

// A press in progress continues in `window` (a pop-up opened under it).
void JTransferPress(JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y);

// Hands a key a view did not take to the active window: with `hitTest` to
// the view under (x, y) there, else to the window itself. JPostKeyDown adds
// Ctrl to Alt, so Alt+character works as a menu shortcut.
void JPostKeyDown(bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y);
void JPostKeyUp(bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y);

// Translates a platform key (key number, key-message data) into 0, 1 or 2
// key events in `events`; returns how many.
int JTranslateKey(std::uint32_t keyNumber, std::uint32_t keyData, JKeyEvent events[2]);

// Entry points of the window procedures: `window` is the receiving JWindow,
// or null for the main window; positions are local to it.
void JRoutePointerMoved(JWindow* window, std::int16_t x, std::int16_t y);
void JRoutePress(JWindow* window, std::uint16_t button, std::uint32_t messageKeys, std::int16_t x, std::int16_t y);
void JRouteRelease(JWindow* window, std::uint16_t button, std::uint32_t messageKeys, std::int16_t x, std::int16_t y);
// Key messages: true when routed, false when the platform's default
// handling should have it.
bool JRouteKeyDown(std::uint32_t keyNumber, std::uint32_t keyData);
bool JRouteKeyUp(std::uint32_t keyNumber, std::uint32_t keyData);
bool JRouteSystemKeyDown(std::uint32_t keyNumber, std::uint32_t keyData);
bool JRouteSystemKeyUp(std::uint32_t keyNumber, std::uint32_t keyData);

// Clears every routing reference (framework start and the tests).
void JResetInputRouting();
