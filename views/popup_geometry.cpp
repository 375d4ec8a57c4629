/*
 * Works out pop-up geometry from its arguments alone and keeps no state, so the caller stores any
 * scroll it gets back. Row tops are kept unscrolled in the menu's table; JPopupRowTop turns them
 * into window positions, and hit testing, scroll steps and revealing a row build on it.
 * JPopupMaxScroll is the shared upper bound of the scroll.
 */
#include "views/popup_geometry.h"

#include <algorithm>

#include "core/display_scale.h"

namespace {

std::int16_t S(int value) { return static_cast<std::int16_t>(value); }

int ZoneTop(const JPopupMenu& menu) { return menu.scrolls ? menu.zone : 0; }

} // namespace

JPopupShape JShapePopup(std::int16_t x, std::int16_t y, JViewSize asked, JViewSize largestItem, std::int16_t dpi) {
    JPopupShape shape{};
    const int four = JScaled(4, dpi);
    int h = asked.height ? asked.height : largestItem.height + four;
    // The arrow's half size follows the height in the design's pixels, then
    // scales, so that the pop-up scales with the dpi as a whole.
    const int designHeight = (h * kBaseDpi + dpi / 2) / dpi;
    // At 96 dpi an item 50 by 16 gives h = 20, g = 20 / 6 + 1 = 4 and w = 50 + 12 + 12 = 74. The
    // arrow then spans x + 62 to x + 70, and the item, ending at x + 56, stays 6 pixels clear.
    int g = JScaled(designHeight / 6 + 1, dpi);
    shape.arrowWidth = S(2 * g);
    // The text keeps g + 2 pixels from the arrow, as the arrow's size follows the height.
    int w = asked.width ? asked.width : largestItem.width + 3 * g + JScaled(12, dpi);
    shape.size = {S(w), S(h)};
    int c = x + w - g - four, m = y + h / 2;
    shape.arrow[0] = {S(c - g), S(m - g)};
    shape.arrow[1] = {S(c + g), S(m - g)};
    shape.arrow[2] = {S(c), S(m + g)};
    return shape;
}

JRect JPopupItemArea(JRect area, std::int16_t itemWidth, JJustification justification) {
    switch (justification) {
    case JJustification::Left: area.right = S(area.left + itemWidth); break;
    case JJustification::Right: area.left = S(area.right - itemWidth); break;
    case JJustification::Centre:
        area.left = S(area.left + (area.right - area.left - itemWidth) / 2);
        // Taken from the new left edge, so the width stays exact when the halving rounds: an item
        // of 21 in 10 to 50 lies from 19 to 40.
        area.right = S(area.left + itemWidth);
        break;
    }
    return area;
}

std::int16_t JPopupRowTop(const JPopupMenu& menu, std::uint16_t row) {
    return S(menu.tops[row] + ZoneTop(menu) - menu.scroll);
}

std::int16_t JPopupMaxScroll(const JPopupMenu& menu) {
    if (!menu.scrolls) return 0;
    // Height 100 with zones of 12 shows 76 pixels; rows ending at 200 give a maximum of 124, which
    // puts their end at 200 + 12 - 124 = 88, the bottom zone's edge.
    int visible = menu.height - 2 * menu.zone;
    return S(std::max(0, menu.tops[menu.count] - visible));
}

bool JPopupMoreAbove(const JPopupMenu& menu) { return menu.scrolls && menu.scroll > 0; }

bool JPopupMoreBelow(const JPopupMenu& menu) { return menu.scrolls && menu.scroll < JPopupMaxScroll(menu); }

int JPopupRowAt(const JPopupMenu& menu, std::int16_t x, std::int16_t y) {
    if (x < 0 || x > menu.width - 1) return kPopupNothing;
    // The zones are tested before the rows, since scrolled rows also have positions beneath the
    // zones and would be hit there.
    if (menu.scrolls && y < menu.zone) return JPopupMoreAbove(menu) ? -2 : -3;
    if (menu.scrolls && y >= menu.height - menu.zone) return menu.count + (JPopupMoreBelow(menu) ? 1 : 2);
    if (y < JPopupRowTop(menu, 0)) return -1;
    if (y >= JPopupRowTop(menu, menu.count)) return menu.count;
    // The tests above have placed y between the first top and the end, so an empty menu never gets
    // here. A point in the gap between two rows counts as the upper row.
    int row = 0;
    while (row + 1 < menu.count && JPopupRowTop(menu, static_cast<std::uint16_t>(row + 1)) <= y) ++row;
    return row;
}

std::int16_t JPopupZoneDepth(const JPopupMenu& menu, std::int16_t y) {
    // In the design's pixels, so that the scroll speeds up alike at every dpi.
    const int zone = std::max<int>(menu.zone, 1);
    // With a zone of 12, y = 11 gives 0 and y = 0 gives 11. A point above the menu has a negative
    // y and so counts as deeper still.
    const int depth = y < zone ? zone - 1 - y : std::max(0, y - (menu.height - zone));
    return S(depth * kPopupZone / zone);
}

// Depth 0 waits 300 ms and depth 10 waits 50; beyond 598 the division gives 0.
std::int32_t JPopupScrollDelay(std::int16_t depth) { return 600 / (std::max<int>(depth, 0) + 2); }

std::int16_t JPopupScrollStep(const JPopupMenu& menu, bool up) {
    int step = 0;
    if (up) {
        // The last row whose top is above the top zone's edge.
        for (std::uint16_t i = 0; i < menu.count; ++i) {
            int top = JPopupRowTop(menu, i);
            if (top >= menu.zone) break;
            // Each later row overwrites the step, so the one nearest the edge decides: a top at 5
            // under a zone of 12 gives 7.
            step = menu.zone - top;
        }
        // An empty menu has no tops[1] to read, hence the test of the count.
        if (step == 0) step = menu.count ? menu.tops[1] - menu.tops[0] : 0;
        return S(std::min<int>(step, menu.scroll));
    }
    int edge = menu.height - menu.zone;
    for (std::uint16_t i = 0; i < menu.count; ++i) {
        int bottom = JPopupRowTop(menu, static_cast<std::uint16_t>(i + 1));
        // A bottom exactly on the edge is not cut, so the next row sets the step. With the edge at
        // 88 and bottoms at 80 and 96, the step is 8.
        if (bottom > edge) {
            step = bottom - edge;
            break;
        }
    }
    return S(std::min<int>(step, JPopupMaxScroll(menu) - menu.scroll));
}

std::int16_t JPopupInitialScroll(const JPopupMenu& menu, std::uint16_t selected, std::int16_t rowTop) {
    if (!menu.scrolls) return 0;
    // This is JPopupRowTop solved for the scroll: a top of 60, a zone of 12 and a wanted position
    // of 30 give 42.
    int scroll = menu.tops[selected] + menu.zone - rowTop;
    return S(std::clamp<int>(scroll, 0, JPopupMaxScroll(menu)));
}

std::int16_t JPopupScrollToShow(const JPopupMenu& menu, std::uint16_t row) {
    if (!menu.scrolls) return 0;
    int scroll = menu.scroll;
    int top = JPopupRowTop(menu, row), bottom = JPopupRowTop(menu, static_cast<std::uint16_t>(row + 1));
    if (top < menu.zone) scroll -= menu.zone - top;
    else if (bottom > menu.height - menu.zone) scroll += bottom - (menu.height - menu.zone);
    return S(std::clamp<int>(scroll, 0, JPopupMaxScroll(menu)));
}

int JPopupHighlight(int row, std::uint16_t count, bool selectable, std::uint16_t selected) {
    // The special codes of JPopupRowAt are negative or at least count, so they all fall back to
    // the selected item.
    if (row >= 0 && row < count && selectable) return row;
    return selected;
}

bool JPopupPicks(int highlighted, std::uint16_t count, std::uint16_t selected) {
    return highlighted != selected && highlighted >= 0 && highlighted < count;
}
