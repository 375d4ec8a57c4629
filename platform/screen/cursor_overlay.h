// The mouse cursor drawn into a copy of the screen, as the user sees it.
#pragma once

#include <windows.h>

#include "core/dib_image.h"

// Draws the cursor shown on the screen now, with its mask and its hot spot
// at its screen position, into `dc`, whose pixel (0, 0) shows the screen
// point (originX, originY) and whose bitmap is `width` by `height` pixels
// (it clips the shape). Draws nothing while the cursor is hidden, its
// position cannot be read, or its shape lies wholly outside the bitmap.
// Returns the rectangle drawn in `dc`'s coordinates (empty when nothing was
// drawn).
RECT JDrawCursorOverlay(HDC dc, int originX, int originY, int width, int height);

// The same into a 24-bit frame already read from the screen at
// (originX, originY), laying the shape's image made once for each shape
// instead of drawing it through the system every frame. False when the
// shape has no image (the system could not draw it, or memory is short):
// the caller then draws it before the read.
bool JLayCursorOverlay(JDibImage& frame, int originX, int originY);

// Forgets the shape kept for the last cursor and releases its image.
void JForgetCursorShape();
