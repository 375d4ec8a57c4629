#include "core/frame_geometry.h"

#include <gtest/gtest.h>

namespace {

// A main window at screen (sx, sy) with borders 4 (top 24) and content w x h.
JDesktopFrame Desktop(int sx, int sy, int w, int h) {
    JFrameGeometry g = JResetGeometry();
    g.leftBorder = g.rightBorder = g.bottomBorder = 4;
    g.topBorder = 24;
    g.outerLeft = g.outerTop = 0;
    g.outerWidth = static_cast<std::int16_t>(w + 8);
    g.outerHeight = static_cast<std::int16_t>(h + 28);
    JDeriveContentFromOuter(g);
    return {g, static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), 1280, 1024};
}

JFrameGeometry Window(int outerWidth, int outerHeight) {
    JFrameGeometry g = JResetGeometry();
    g.leftBorder = g.rightBorder = g.bottomBorder = 3;
    g.topBorder = 20;
    g.outerWidth = static_cast<std::int16_t>(outerWidth);
    g.outerHeight = static_cast<std::int16_t>(outerHeight);
    return g;
}

TEST(FrameGeometry, PlatformFramesByRelation) {
    JDesktopFrame desktop = Desktop(1290, 0, 1272, 996);
    JFrameGeometry w = Window(0, 0);
    struct Case {
        JFrameRelation relation;
        int x, y;
    };
    // Content at (50, 60): children are placed in the main window's content,
    // top-level windows on the screen.
    const Case kCases[] = {
        {JFrameRelation::Child, 50 - 3 - 4, 60 - 20 - 24},
        {JFrameRelation::TopLevel, 50 - 3 + 1290, 60 - 20},
    };
    for (const Case& c : kCases) {
        JPlatformFrame frame = JPlatformFrameFor(w, c.relation, desktop, 50, 60, 100, 40);
        EXPECT_EQ(frame.x, c.x);
        EXPECT_EQ(frame.y, c.y);
        EXPECT_EQ(frame.width, 106);
        EXPECT_EQ(frame.height, 63);
        JPoint back = JOuterToDesktop(c.relation, desktop, frame.x, frame.y);
        EXPECT_EQ(back.x, 50 - 3);
        EXPECT_EQ(back.y, 60 - 20);
    }
    JPoint main = JOuterToDesktop(JFrameRelation::Main, desktop, 300, 200);
    EXPECT_EQ(main.x, 0);
    EXPECT_EQ(main.y, 0);
}

TEST(FrameGeometry, PlacementAreaIsTheScreenWhileParked) {
    JArea onScreen = JPlacementArea(Desktop(0, 0, 632, 452));
    EXPECT_EQ(onScreen.left, 4);
    EXPECT_EQ(onScreen.top, 24);
    EXPECT_EQ(onScreen.width, 632);
    EXPECT_EQ(onScreen.height, 452);
    JArea parked = JPlacementArea(Desktop(1290, 0, 1272, 996));
    EXPECT_EQ(parked.left, -1290);
    EXPECT_EQ(parked.top, 0);
    EXPECT_EQ(parked.width, 1280);
    EXPECT_EQ(parked.height, 1024);
    JArea atTheEdge = JPlacementArea(Desktop(1280, 0, 200, 400)); // where the slide-in starts
    EXPECT_EQ(atTheEdge.left, -1280);
    EXPECT_EQ(atTheEdge.width, 1280);
}

TEST(FrameGeometry, GridAndAlertPositions) {
    JArea area{4, 24, 632, 452};
    JFrameGeometry w = Window(326, 263);
    JPoint centre = JPlacedPosition(area, w, 1, 1, 1, 1);
    EXPECT_EQ(centre.x, 4 + 316 - 163 + 3);
    EXPECT_EQ(centre.y, 24 + 226 - 131 + 20);
    JPoint cell = JPlacedPosition(area, w, 2, 3, 1, 2); // middle column, top row
    EXPECT_EQ(cell.x, 4 + 3 * 632 / 6 - 163 + 3);
    EXPECT_EQ(cell.y, 24 + 452 / 4 - 131 + 20);
    JPoint alert = JAlertPosition(area, w);
    EXPECT_EQ(alert.x, 4 + (632 - 326) / 2);
    EXPECT_EQ(alert.y, 24 + (452 - 263) / 3);
}

// The main window rests at the screen's right edge, narrower than the alert
// centred over it: the alert moves left until its right edge is on the
// screen; one that fits stays where it is; one wider than the screen shows
// its left edge.
TEST(FrameGeometry, AnAlertIsKeptOnTheScreen) {
    const JDesktopFrame desktop = Desktop(1028, 5, 241, 411); // outer right at 1277
    struct Case {
        int outerWidth, x, y, wantX, wantY;
    };
    constexpr Case kCases[] = {
        {306, 4 + (241 - 306) / 2 + 3, 100, 1280 - 1028 - 306 + 3, 100}, // cut off on the right
        {200, 10, 100, 10, 100},                                          // fits
        {1300, 50, 100, -1028 + 3, 100},                                  // wider than the screen
        {200, -1100, -50, -1028 + 3, -5 + 20},                            // off the top-left
    };
    for (const Case& c : kCases) {
        const JPoint at = JKeepOnScreen(desktop, Window(c.outerWidth, 120), c.x, c.y);
        EXPECT_EQ(at.x, c.wantX) << c.outerWidth;
        EXPECT_EQ(at.y, c.wantY) << c.outerWidth;
    }
}

TEST(FrameGeometry, MovesStayFivePixelsInside) {
    JFrameGeometry d = Desktop(0, 0, 632, 452).geometry;
    struct Case {
        int x, y, wantX, wantY;
    };
    constexpr Case kCases[] = {
        {-100, -100, 9, 29}, {100, 100, 100, 100}, {5000, 5000, 4 + 632 - 5, 24 + 452 - 5}, {9, 29, 9, 29}};
    for (const Case& c : kCases) {
        JPoint p = JClampIntoDesktop(d, c.x, c.y);
        EXPECT_EQ(p.x, c.wantX) << c.x;
        EXPECT_EQ(p.y, c.wantY) << c.y;
    }
}

TEST(FrameGeometry, ShiftInsideMovesTheOuterRectangleIn) {
    JFrameGeometry d = Desktop(0, 0, 632, 452).geometry; // content 4..636 x 24..476
    JFrameGeometry w = Window(106, 63);
    struct Case {
        int x, y, wantX, wantY;
    };
    constexpr Case kCases[] = {
        {0, 0, 4 + 3, 24 + 20}, // left and top out: shifted right and down
        {600, 450, 636 - 106 + 3, 476 - 63 + 20}, // right and bottom out
        {100, 100, 100, 100}, // inside
    };
    for (const Case& c : kCases) {
        JPoint p = JShiftInside(d, w, c.x, c.y);
        EXPECT_EQ(p.x, c.wantX) << c.x;
        EXPECT_EQ(p.y, c.wantY) << c.y;
    }
}

TEST(FrameGeometry, DefaultMinimumSizes) {
    struct Case {
        bool popup, resizable;
        std::int16_t dpi;
        int width, height;
    };
    // The title's 40 pixels are measured at the dpi already; the rest scales.
    constexpr Case kCases[] = {{false, false, 96, 100, 65}, {false, true, 96, 168, 65}, {true, false, 96, 10, 10},
                               {true, true, 96, 10, 10},    {false, true, 144, 232, 98}, {true, false, 120, 13, 13},
                               {false, false, 192, 160, 130}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dpi);
        JPoint size = JDefaultMinSize(c.popup, c.resizable, 40, c.dpi);
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
    }
}

} // namespace
