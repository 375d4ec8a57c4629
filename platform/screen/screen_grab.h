// The screen grab behind the platform seam: a rectangle of the screen,
// optionally with the cursor drawn in, read at a JDibImage's depth.
#pragma once

#include "core/dib_image.h"

// Copies the screen rectangle at (x, y) of the image's size into an
// offscreen bitmap kept for that size, draws the cursor into it when
// `withCursor`, and reads all rows into `image` (1-bit black and white,
// 8-bit system-palette indices, 24-bit colours). False, leaving the image
// as it was, when the platform cannot copy or read.
bool JGrabScreen(int x, int y, bool withCursor, JDibImage& image);

// Releases the offscreen bitmap and its contexts (framework end).
void JReleaseScreenGrab();
