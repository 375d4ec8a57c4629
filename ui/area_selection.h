// Choosing the capture area on the screen: a transparent full-screen window
// takes the mouse (press, drag, release) or the keyboard (Space, the arrows
// moving the pointer pixel by pixel, Space); Escape ends the selection.
#pragma once

#include <cstdint>

#include "platform/input/key_event.h"

struct JWindow;

// Program start: the outline's drawing state and screen, the default corners
// and the area from them.
void InitCaptureArea();

// The "Select Area" button (and Space in the panel).
void BeginAreaSelection();

// The keyDown, mouseDown, mouseMoved and mouseUp handlers of the panel and
// the selection window; points are local to `window`.
void AreaKeyHandler(JWindow* window, const JKeyEvent& event, std::int16_t x, std::int16_t y);
void BeginAreaDrag(JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y);
void MoveAreaDrag(JWindow* window, std::int16_t x, std::int16_t y);
void FinishAreaDrag(JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y);

// Closes the selection window and keeps the area as last dragged.
void EndAreaSelection();

// The selection window is up, before a drag / while one runs.
bool SelectingArea();
bool DraggingArea();
