/*
 * Moves, grows, intersects and compares rectangles and points with 16-bit coordinates, and offers
 * a few plain number helpers. There is no shared state: results are returned as new values, except
 * that JOffsetPoints fills an array of the caller's. Sums and differences of coordinates pass
 * through Wrap, while the intersection and the bounds only pick among the given coordinates and so
 * cannot wrap.
 */
#include "core/geometry.h"

namespace {

// 16-bit wrapping arithmetic: the sum is computed in int and narrowed, which
// C++20 defines as modulo 2^16.
std::int16_t Wrap(int value) { return static_cast<std::int16_t>(value); }

} // namespace

JRect JOffsetRect(JRect rect, std::int16_t dx, std::int16_t dy) {
    return {Wrap(rect.top + dy), Wrap(rect.left + dx), Wrap(rect.bottom + dy), Wrap(rect.right + dx)};
}

// Negative amounts shrink the rectangle.
JRect JGrowRect(JRect rect, std::int16_t dx, std::int16_t dy) { return JGrowRectSides(rect, dx, dy, dy, dx); }

// The sides are passed as left, top, bottom, right, but a JRect is filled as top, left, bottom,
// right.
JRect JGrowRectSides(JRect rect, std::int16_t l, std::int16_t t, std::int16_t b, std::int16_t r) {
    return {Wrap(rect.top - t), Wrap(rect.left - l), Wrap(rect.bottom + b), Wrap(rect.right + r)};
}

// Rectangles that do not meet give crossed edges, not an empty marker: 0..10 and 20..30 across
// give left 20 and right 10.
JRect JIntersectRect(JRect a, JRect b) {
    return {a.top > b.top ? a.top : b.top, a.left > b.left ? a.left : b.left,
            a.bottom < b.bottom ? a.bottom : b.bottom, a.right < b.right ? a.right : b.right};
}

bool JRectWithin(JRect a, JRect b) {
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}

// `out` may be `points` itself, as each point is read before its slot is written.
void JOffsetPoints(std::uint16_t count, const JPoint* points, std::int16_t dx, std::int16_t dy, JPoint* out) {
    for (std::uint16_t i = 0; i < count; ++i) out[i] = {Wrap(points[i].x + dx), Wrap(points[i].y + dy)};
}

// `count` must be at least 1, because the first point is read unconditionally to start the bounds.
JRect JPointsBounds(std::uint16_t count, const JPoint* points) {
    JRect bounds = {points[0].y, points[0].x, points[0].y, points[0].x};
    for (std::uint16_t i = 1; i < count; ++i) {
        if (points[i].y < bounds.top) bounds.top = points[i].y;
        if (points[i].x < bounds.left) bounds.left = points[i].x;
        if (points[i].y > bounds.bottom) bounds.bottom = points[i].y;
        if (points[i].x > bounds.right) bounds.right = points[i].x;
    }
    return bounds;
}

JPoint JSubtractPoints(JPoint a, JPoint b) { return {Wrap(a.x - b.x), Wrap(a.y - b.y)}; }

std::int32_t JClamp(std::int32_t lo, std::int32_t v, std::int32_t hi) {
    if (v <= lo) return lo;
    if (v >= hi) return hi;
    return v;
}

bool JInRange(std::int32_t lo, std::int32_t v, std::int32_t hi) { return lo <= v && v <= hi; }

std::int32_t JAbs(std::int32_t value) {
    // Negated in unsigned arithmetic: the smallest value wraps to itself
    // instead of overflowing.
    return value < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
}

// If either value is NaN the comparison fails and `b` is returned.
double JMaxReal(double a, double b) { return a > b ? a : b; }
