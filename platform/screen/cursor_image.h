// A cursor shape as a recording lays it on its frames: drawn once by the
// system onto black and onto white, which gives for every pixel and channel
// what it adds and how much of the screen below it keeps (an alpha edge, a
// mask's transparent part, an inverting I-beam alike). Laying it on a 24-bit
// frame is then a few operations a pixel, where the system's own drawing
// made contexts and bitmaps every frame.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/dib_image.h"

struct JCursorImage {
    int width = 0, height = 0;
    // Top line first, blue, green, red: the shape drawn onto black, and
    // onto white less onto black (what is kept of the screen, of 255; below
    // zero where the shape inverts).
    std::uint8_t* onBlack = nullptr;
    std::int16_t* kept = nullptr;
};

// The hot spot and own size of `cursor` (its mask's, whose height holds
// both halves of a monochrome cursor); false when the system gives neither.
bool JCursorShapeOf(HCURSOR cursor, POINT& hotSpot, SIZE& size);

// Draws `cursor` at its own size into `image` (what it held is released).
// False, with `image` empty, when the system cannot draw it or memory is short.
bool JMakeCursorImage(HCURSOR cursor, JCursorImage& image);

// Releases what `image` holds; it is empty after.
void JFreeCursorImage(JCursorImage& image);

// Lays `image` on `frame` (24 bits) with its top-left at (x, y), counted
// from the frame's top-left, clipped to the frame.
void JLayCursorImage(const JCursorImage& image, JDibImage& frame, int x, int y);
