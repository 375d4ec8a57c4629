// How the framework learns border widths and follows position and size
// changes, for JWindows and for the main window.
#pragma once

#include <windows.h>

#include "platform/windows/window.h"

// The non-client size computation: the default result, with the borders
// learned into `geometry` unless `minimized`.
LRESULT JLearnBorders(JFrameGeometry& geometry, bool minimized, HWND handle, WPARAM wParam, LPARAM lParam);

// The position-changed message of a JWindow.
void JTrackWindowPosition(JWindow* window);
// The position-changed message of the main window.
void JTrackMainWindowPosition(HWND handle);
