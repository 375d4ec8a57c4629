// The mouse cursor drawn into a copy of the screen, as the user sees it.
#pragma once

#include <windows.h>

// Draws the cursor shown on the screen now, with its mask and its hot spot
// at its screen position, into `dc`, whose pixel (0, 0) shows the screen
// point (originX, originY) and whose bitmap is `width` by `height` pixels
// (it clips the shape). Draws nothing while the cursor is hidden, its
// position cannot be read, or its shape lies wholly outside the bitmap.
// Returns the rectangle drawn in `dc`'s coordinates (empty when nothing was
// drawn).
RECT JDrawCursorOverlay(HDC dc, int originX, int originY, int width, int height);
