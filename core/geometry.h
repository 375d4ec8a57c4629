// Screen geometry in 16-bit signed pixels: rectangles, points and a few
// plain-number helpers. All rectangle and point arithmetic wraps silently.
#pragma once

#include <cstdint>

// Covers left <= x < right and top <= y < bottom. Note the field order:
// vertical first.
struct JRect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

// A rectangle from its edges in reading order: left, top, right, bottom.
// Each is cut to 16 bits, wrapping as the rest of the arithmetic does.
constexpr JRect JRectFromLTRB(int left, int top, int right, int bottom) {
    return {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(bottom),
            static_cast<std::int16_t>(right)};
}

// A rectangle from its top-left corner and its size.
constexpr JRect JRectFromSize(int left, int top, int width, int height) {
    return JRectFromLTRB(left, top, left + width, top + height);
}

// Horizontal first, unlike JRect.
struct JPoint {
    std::int16_t x;
    std::int16_t y;
};

// (top + dy, left + dx, bottom + dy, right + dx).
JRect JOffsetRect(JRect rect, std::int16_t dx, std::int16_t dy);

// Positive amounts grow the rectangle on both sides, negative ones shrink it.
JRect JGrowRect(JRect rect, std::int16_t dx, std::int16_t dy);

// Grows each side by its own amount; note the argument order l, t, b, r.
JRect JGrowRectSides(JRect rect, std::int16_t l, std::int16_t t, std::int16_t b, std::int16_t r);

// Larger top and left, smaller bottom and right; inverted when a and b do
// not overlap.
JRect JIntersectRect(JRect a, JRect b);

// True when `a` lies inside `b` (equal edges count as inside).
bool JRectWithin(JRect a, JRect b);

// Each of `count` points moved by (dx, dy) into `out`, which may be `points`.
void JOffsetPoints(std::uint16_t count, const JPoint* points, std::int16_t dx, std::int16_t dy, JPoint* out);

// (smallest y, smallest x, largest y, largest x) of `count` >= 1 points: the
// extreme coordinates themselves, not one past them.
JRect JPointsBounds(std::uint16_t count, const JPoint* points);

// (a.x - b.x, a.y - b.y).
JPoint JSubtractPoints(JPoint a, JPoint b);

// lo when v <= lo; otherwise hi when v >= hi; otherwise v.
std::int32_t JClamp(std::int32_t lo, std::int32_t v, std::int32_t hi);

// True when lo <= v <= hi.
bool JInRange(std::int32_t lo, std::int32_t v, std::int32_t hi);

// Absolute value.
std::int32_t JAbs(std::int32_t value);

// a when a > b, else b.
double JMaxReal(double a, double b);
