// JBoxView: keeps its children at free positions, given as offsets inside
// the box. The box never arranges them and keeps its own size.
#pragma once

#include <cstdint>

#include "views/view.h"
#include "views/view_group.h"

struct JBoxRecord {
    JViewGroup group;
    std::uint8_t framed; // 1: an outline, offsets start 2 pixels inside; 1 at creation
    std::int16_t scrollX, scrollY; // subtracted from the offsets; 0
};

// An offset that keeps the child's current coordinate.
constexpr std::int16_t JKeepCoordinate = 32767;

// The class; filled by JStartViewToolkit.
extern JViewClass JBoxView;
void JInitBoxViewClass();

JBoxRecord* JBoxOf(const JView* box);

// On a change: moves every child 2 pixels in (frame on) or out (frame off).
void JSetBoxFrame(JView* box, bool framed);

// 16 by 16 with no children; else the children's furthest right and bottom
// edges from the box's top-left, plus 2 each when framed. Calls no platform
// function.
JViewSize JBoxNaturalSize(const JView* box);

// Where a child at offsets (dx, dy) lies in the window; JKeepCoordinate
// keeps the child's coordinate. Calls no platform function.
JPoint JBoxChildPosition(const JView* box, const JView* child, std::int16_t dx, std::int16_t dy);
