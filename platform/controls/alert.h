// Alerts: a small modal window with a picture, a message and one or two
// buttons. The first button is the default (Return presses it). Escape, and
// closing the window by the platform's close command (Alt+F4, a window
// manager), give the cancelling answer: the second button, or the only one
// (a button-only alert answers neither, see JAlertButtonsOnly).
// The window has no system menu.
#pragma once

#include <cstdint>

struct JDesktop;
struct JWindow;

// Called once, with its user data and 1 when the first button was
// pressed, 0 for the second, kAlertClosed when a button-only alert was
// closed without an answer.
using JAlertCallback = void (*)(void* userData, std::uint8_t firstPressed);

// The answer of a button-only alert closed by Escape or the close command.
inline constexpr std::uint8_t kAlertClosed = 2;

// Opens the alert and returns at once. A null owner means the framework's
// desktop, a null title the empty one, a null second text a single button.
// Returns the alert's window (closed when a button is pressed).
JWindow* JAlertAsync(JDesktop* owner, const char* title, int picture, const char* message, const char* first,
                     const char* second, JAlertCallback callback, void* userData);

// Opens the alert and runs event-loop passes for it alone (no timer task
// runs meanwhile) until a button is pressed: 1 for the first, 0 for the
// second.
std::uint8_t JAlert(JDesktop* owner, const char* title, int picture, const char* message, const char* first,
                    const char* second);

// JAlert for a question whose two answers both act, the cancelling one too
// (Recover or Discard): Escape and the close command answer neither button
// but kAlertClosed, so that closing the window does nothing.
std::uint8_t JAlertButtonsOnly(JDesktop* owner, const char* title, int picture, const char* message,
                               const char* first, const char* second);

// The message of `window` while it is an open alert (borrowed); null for any
// other window or none. What the alert says can thus be read back, as from
// a platform message box's text.
const char* JAlertMessage(const JWindow* window);

// Open alerts lay themselves out again when the framework's dpi changes;
// called once at framework start (JStartControls).
void JStartAlerts();
