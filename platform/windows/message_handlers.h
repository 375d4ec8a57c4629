// Message handlers both window procedures share. `window` is the JWindow
// the message arrived at, or null for the main window.
#pragma once

#include <windows.h>

#include <cstdint>

struct JWindow;

// One handler per message, found through a table.
using JMessageHandler = LRESULT (*)(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);

struct JMessageEntry {
    UINT message;
    JMessageHandler handler;
};

LRESULT JOnActivateApp(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);
LRESULT JOnKeyDown(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);
LRESULT JOnKeyUp(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);
LRESULT JOnSystemKeyDown(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);
LRESULT JOnSystemKeyUp(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);
LRESULT JOnMouseMove(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);
LRESULT JOnQueryNewPalette(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);
// Moved to a display of another scale: the window takes the rectangle the
// system suggests, then every framework window is laid out at the new dpi
// (window_dpi.cpp).
LRESULT JOnDpiChanged(JWindow* window, HWND handle, WPARAM wParam, LPARAM lParam);

// A scroll request code as a part (0 line, 1 page, 2 end, 3 thumb) and an
// amount (-1 or +1, or the thumb's position); false for tracking and
// end-of-scroll. For the window's own bars and the scroll-bar controls.
bool JScrollRequestPart(std::uint16_t request, std::int16_t position, std::int16_t* part, std::int16_t* amount);

// The handler of `message` in `table`, or null.
template <std::size_t N>
JMessageHandler JFindHandler(const JMessageEntry (&table)[N], UINT message) {
    for (const JMessageEntry& entry : table) {
        if (entry.message == message) return entry.handler;
    }
    return nullptr;
}
