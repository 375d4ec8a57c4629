// Drawing primitives on the current port with the current state. Rectangles
// cover left <= x < right and top <= y < bottom.
#pragma once

#include <cstdint>

#include "core/colour.h"
#include "core/geometry.h"

struct JDrawState;

// How lines and fills meet the pixels below. NotXor inverts each pixel under
// a black (foreground) brush or pen pixel and leaves the rest, so drawing the
// same thing twice restores the port. The port starts in Copy.
enum class JPixelMode : unsigned char { Copy, NotXor };
void JSetPixelMode(JPixelMode mode);

void JSetPixel(std::int16_t x, std::int16_t y); // in the foreground colour
void JSetPixelColour(std::int16_t x, std::int16_t y, JColour colour);
// The pixel as a JColour (components × 257).
JColour JGetPixel(std::int16_t x, std::int16_t y);

// Both end pixels included, drawn with the pen.
void JDrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void JDrawHorizontalLine(std::int16_t left, std::int16_t right, std::int16_t y); // right included
void JDrawVerticalLine(std::int16_t x, std::int16_t top, std::int16_t bottom); // bottom included

// The outline through the rectangle's corner pixels, with the pen.
void JFrameRect(const JRect& rect);
// `width` outlines, each one pixel inside the last: a frame of that
// thickness that stays inside the rectangle.
void JFrameRectWidth(const JRect& rect, std::int16_t width);
// The whole rectangle with the brush.
void JFillRect(const JRect& rect);
// The keyboard focus mark as the platform draws it: a dotted outline that
// inverts what it covers, so drawing it twice takes it away.
void JDrawFocusRect(const JRect& rect);
// Filled with the current state, framed with `frame`; the current state is
// selected again afterwards.
void JFillFrameRect(const JRect& rect, JDrawState* frame);

// Rounded rectangles with a corner ellipse of twice (width, height).
void JFrameRoundRect(const JRect& rect, std::int16_t cornerWidth, std::int16_t cornerHeight);
// Outline and fill; one pixel high or wide fills a plain rectangle.
void JFillRoundRect(const JRect& rect, std::int16_t cornerWidth, std::int16_t cornerHeight);
// The outline with a pen two pixels wide.
void JThickFrameRoundRect(const JRect& rect, std::int16_t cornerWidth, std::int16_t cornerHeight);

// Compass points of a rectangle, counted clockwise from the top middle:
// 0 top, 1 top right, 2 right, 3 bottom right, 4 bottom, 5 bottom left,
// 6 left, 7 top left; 8 to 15 count as 0 to 7.
// The arc (pen only) and the pie (brush only) run clockwise from `start`
// to `end`.
void JFrameArc(const JRect& rect, std::int16_t start, std::int16_t end);
void JFillPie(const JRect& rect, std::int16_t start, std::int16_t end);

// The closed outline through the points and back to the first.
void JFramePolygon(std::uint16_t count, const JPoint* points);
// The inside only, no outline.
void JFillPolygon(std::uint16_t count, const JPoint* points);
void JFillFramePolygon(std::uint16_t count, const JPoint* points, JDrawState* frame);

// Moves the pixels of a rectangle of the current window's content by
// (dx, dy), clipped to it; the platform invalidates what is uncovered.
void JScrollRect(const JRect& rect, std::int16_t dx, std::int16_t dy);
