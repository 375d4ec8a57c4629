// The arithmetic of pop-up menus: the closed control's size, arrow and text
// area, and the open menu's rows, arrow zones, scroll steps and picks.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "views/text_layout.h"
#include "views/view.h"

// The closed control at (x, y): a 0 width or height takes the natural one,
// the largest item with 6 pixels on its left and the arrow (2g wide, g =
// height / 6 + 1) g + 2 pixels clear of it on its right; the margins are
// the design's at 96 dpi scaled to `dpi`.
struct JPopupShape {
    JViewSize size;
    std::int16_t arrowWidth;
    JPoint arrow[3]; // a downward triangle near the right edge
};
JPopupShape JShapePopup(std::int16_t x, std::int16_t y, JViewSize asked, JViewSize largestItem, std::int16_t dpi);

// The area the selected item is drawn in: the control's text area with the
// item placed by the justification.
JRect JPopupItemArea(JRect area, std::int16_t itemWidth, JJustification justification);

// The open menu. Rows are stacked from one row gap down with a row gap (1
// at 96 dpi) between them; a menu taller than there is room for scrolls,
// with arrow zones (12 pixels high at 96 dpi) at its top and bottom and the
// rows visible between them.
inline constexpr std::int16_t kPopupZone = 12;

struct JPopupMenu {
    std::uint16_t count;
    const std::int16_t* tops; // count + 1 entries: each row's top, then the bottom of the last
    std::int16_t width, height;
    bool scrolls;
    std::int16_t scroll; // pixels the rows are moved up
    std::int16_t zone = kPopupZone; // an arrow zone's height at the menu's dpi
};

// Row i's top inside the menu window.
std::int16_t JPopupRowTop(const JPopupMenu& menu, std::uint16_t row);
// The largest scroll that keeps the last row above the bottom zone.
std::int16_t JPopupMaxScroll(const JPopupMenu& menu);
bool JPopupMoreAbove(const JPopupMenu& menu);
bool JPopupMoreBelow(const JPopupMenu& menu);

// What lies under a menu-local point: a row index; -1 above the first row,
// count below the last; in a scrolling menu's top zone -2 (more above) or
// -3, in its bottom zone count + 1 (more below) or count + 2. Outside the
// menu's width, kPopupNothing.
inline constexpr int kPopupNothing = -100;
int JPopupRowAt(const JPopupMenu& menu, std::int16_t x, std::int16_t y);

// How deep a point lies inside the arrow zone it is in (0 at the zone's
// inner edge), and the delay before the next scroll step: 600 / (d + 2) ms.
std::int16_t JPopupZoneDepth(const JPopupMenu& menu, std::int16_t y);
std::int32_t JPopupScrollDelay(std::int16_t depth);

// One scroll step towards the top (up) or the bottom: the hidden part of the
// row cut by the zone's edge, or the next row's height when none is cut;
// never past the ends.
std::int16_t JPopupScrollStep(const JPopupMenu& menu, bool up);

// The first scroll of a scrolling menu: the selected row at `rowTop` (menu
// local) as far as the list allows.
std::int16_t JPopupInitialScroll(const JPopupMenu& menu, std::uint16_t selected, std::int16_t rowTop);

// The scroll that brings a row fully between the arrow zones, moving the
// rows as little as it can.
std::int16_t JPopupScrollToShow(const JPopupMenu& menu, std::uint16_t row);

// The highlighted item for what lies under the pointer: the row when it is a
// selectable item, else the selected item.
int JPopupHighlight(int row, std::uint16_t count, bool selectable, std::uint16_t selected);

// A release picks the highlighted item only when it is another item.
bool JPopupPicks(int highlighted, std::uint16_t count, std::uint16_t selected);
