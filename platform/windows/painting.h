// Paint passes of framework windows and of the main window.
#pragma once

#include <windows.h>

#include "platform/windows/window.h"

// Creates and deletes the shared update region (framework start and end).
void JInitUpdateRegion();
void JDeleteUpdateRegion();

// The paint message of a JWindow: background, draw handler, root views.
void JPaintWindow(JWindow* window);
// The paint message of the main window: its workspace colour.
void JPaintMainWindow(HWND handle);
