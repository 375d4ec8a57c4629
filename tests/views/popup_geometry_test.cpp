#include "views/popup_geometry.h"

#include <gtest/gtest.h>

#include "core/display_scale.h"

#include <vector>

namespace {

TEST(PopupGeometry, ItemsFortyBySixteenFitSixtyFourByTwenty) {
    JPopupShape shape = JShapePopup(100, 50, {0, 0}, {40, 16}, kBaseDpi);
    EXPECT_EQ(shape.size.width, 64); // 40 + 3 * 4 + 12, g = 20 / 6 + 1
    EXPECT_EQ(shape.size.height, 20);
    EXPECT_EQ(shape.arrowWidth, 8);
    // c = 100 + 64 - 4 - 4 = 156, m = 50 + 10 = 60.
    EXPECT_EQ(shape.arrow[0].x, 152);
    EXPECT_EQ(shape.arrow[0].y, 56);
    EXPECT_EQ(shape.arrow[1].x, 160);
    EXPECT_EQ(shape.arrow[2].x, 156);
    EXPECT_EQ(shape.arrow[2].y, 64);
    // The widest item ends at 100 + 6 + 40; the arrow begins g + 2 further on.
    EXPECT_EQ(shape.arrow[0].x - (100 + 6 + 40), 4 + 2);
}

// On a scaled display the same font's items are as much larger, and so is
// the whole pop-up: its arrow and the gap before it too.
TEST(PopupGeometry, ScalesAsAWholeWithTheDpi) {
    for (std::int16_t dpi : {120, 144, 192}) {
        JPopupShape scaled = JShapePopup(100, 50, {0, 0}, {JScaled(40, dpi), JScaled(16, dpi)}, dpi);
        EXPECT_EQ(scaled.size.width, JScaled(64, dpi)) << dpi;
        EXPECT_EQ(scaled.size.height, JScaled(20, dpi)) << dpi;
        EXPECT_EQ(scaled.arrowWidth, JScaled(8, dpi)) << dpi;
        // Each part rounds on its own: within a pixel.
        EXPECT_NEAR(scaled.arrow[0].x - (100 + JScaled(6, dpi) + JScaled(40, dpi)), JScaled(6, dpi), 1) << dpi;
    }
}

TEST(PopupGeometry, SelectedItemPlacedByJustification) {
    JRect area{2, 6, 20, 86}; // 80 wide
    struct Case {
        JJustification justification;
        std::int16_t left, right;
    } cases[] = {{JJustification::Left, 6, 46}, {JJustification::Right, 46, 86}, {JJustification::Centre, 26, 66}};
    for (const Case& c : cases) {
        JRect placed = JPopupItemArea(area, 40, c.justification);
        EXPECT_EQ(placed.left, c.left);
        EXPECT_EQ(placed.right, c.right);
    }
}

// Rows of 16 pixels with one between them: tops 1, 18, 35, ...
std::vector<std::int16_t> Tops(int count) {
    std::vector<std::int16_t> tops{1};
    for (int i = 0; i < count; ++i) tops.push_back(static_cast<std::int16_t>(tops.back() + 17));
    return tops;
}

TEST(PopupGeometry, RowUnderThePointer) {
    std::vector<std::int16_t> tops = Tops(3);
    JPopupMenu menu{3, tops.data(), 60, tops[3], false, 0};
    struct Case {
        std::int16_t x, y;
        int row;
    } cases[] = {{5, 0, -1}, {5, 1, 0}, {5, 17, 0}, {5, 18, 1}, {5, 51, 2}, {5, 52, 3}, {-1, 20, kPopupNothing},
                 {60, 20, kPopupNothing}};
    for (const auto& c : cases) EXPECT_EQ(JPopupRowAt(menu, c.x, c.y), c.row) << c.x << " " << c.y;
}

TEST(PopupGeometry, ScrollingMenuZonesAndTheirRates) {
    std::vector<std::int16_t> tops = Tops(40); // 681 high
    JPopupMenu menu{40, tops.data(), 60, 200, true, 0};
    EXPECT_EQ(JPopupMaxScroll(menu), 681 - 176);
    EXPECT_EQ(JPopupRowAt(menu, 5, 3), -3); // nothing above yet
    EXPECT_EQ(JPopupRowAt(menu, 5, 195), 41);
    EXPECT_EQ(JPopupRowAt(menu, 5, 13), 0); // row 0 right below the top zone
    // One step every 300 ms at the zone's edge, every 42 ms 12 pixels in.
    EXPECT_EQ(JPopupScrollDelay(JPopupZoneDepth(menu, 188)), 300);
    EXPECT_EQ(JPopupScrollDelay(JPopupZoneDepth(menu, 200)), 42);
    EXPECT_EQ(JPopupScrollDelay(JPopupZoneDepth(menu, 11)), 300);
    EXPECT_EQ(JPopupScrollDelay(JPopupZoneDepth(menu, -1)), 42);
    // Scrolling down uncovers the row cut by the bottom zone's edge.
    std::int16_t step = JPopupScrollStep(menu, false);
    EXPECT_GT(step, 0);
    EXPECT_LE(step, 17);
    menu.scroll = step;
    EXPECT_EQ(JPopupRowAt(menu, 5, 3), -2);
    // Back up: the hidden part of row 0 (11 pixels below its 1-pixel gap), then the rest.
    EXPECT_EQ(JPopupScrollStep(menu, true), 11);
    menu.scroll = static_cast<std::int16_t>(menu.scroll - 11);
    EXPECT_EQ(JPopupScrollStep(menu, true), menu.scroll);
    menu.scroll = JPopupMaxScroll(menu);
    EXPECT_EQ(JPopupScrollStep(menu, false), 0);
    EXPECT_EQ(JPopupRowAt(menu, 5, 195), 42); // nothing below any more
}

TEST(PopupGeometry, InitialScrollPutsTheSelectedRowWhereAsked) {
    std::vector<std::int16_t> tops = Tops(40);
    JPopupMenu menu{40, tops.data(), 60, 200, true, 0};
    menu.scroll = JPopupInitialScroll(menu, 20, 100);
    EXPECT_EQ(JPopupRowTop(menu, 20), 100);
    EXPECT_EQ(JPopupInitialScroll(menu, 0, 100), 0); // row 0 never below the top zone
    EXPECT_EQ(JPopupInitialScroll(menu, 39, 13), JPopupMaxScroll(menu));
}

TEST(PopupGeometry, ScrollToShowMovesARowJustInsideTheZones) {
    std::vector<std::int16_t> tops = Tops(40);
    JPopupMenu menu{40, tops.data(), 60, 200, true, 0};
    menu.scroll = JPopupScrollToShow(menu, 20); // below: its bottom comes to the bottom zone's edge
    EXPECT_EQ(JPopupRowTop(menu, 21), 200 - kPopupZone);
    EXPECT_EQ(JPopupScrollToShow(menu, 15), menu.scroll); // already shown
    menu.scroll = JPopupScrollToShow(menu, 0); // above: its top comes to the top zone's edge
    EXPECT_EQ(JPopupRowTop(menu, 0), kPopupZone);
    JPopupMenu whole{3, tops.data(), 60, tops[3], false, 0};
    EXPECT_EQ(JPopupScrollToShow(whole, 2), 0);
}

struct PickCase {
    const char* name;
    int row;
    bool selectable;
    bool picks;
};

// Three items, the second (1) selected, the third a separator.
constexpr PickCase pickCases[] = {
    {"outside the menu", kPopupNothing, false, false},
    {"above the first row", -1, false, false},
    {"over a separator", 2, false, false},
    {"over the selected item", 1, true, false},
    {"over another item", 0, true, true},
};

TEST(PopupGeometry, ReleasePicksOnlyAnotherSelectableItem) {
    for (const PickCase& c : pickCases) {
        SCOPED_TRACE(c.name);
        int highlighted = JPopupHighlight(c.row, 3, c.selectable, 1);
        EXPECT_EQ(JPopupPicks(highlighted, 3, 1), c.picks);
        if (!c.picks) EXPECT_EQ(highlighted, 1);
    }
}

} // namespace
