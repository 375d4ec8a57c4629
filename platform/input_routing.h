// Input routing: the modal window and the pointer tracking the event loop
// feeds. Keys, presses and views join it with the input routing proper.
#pragma once

#include "core/geometry.h"

struct JWindow;

// The one window that receives all input while shown; null clears it.
void JSetModalWindow(JWindow* window);
JWindow* JModalWindow();

// Pointer tracking for a desktop position: pointer-move messages and the
// idle poll of the event loop.
void JTrackPointer(JPoint position);

// The last position JTrackPointer saw; x = -32768 when there is none.
JPoint JLastPointerPosition();
