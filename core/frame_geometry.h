// A window's content and outer rectangles in desktop coordinates, and the
// placement arithmetic on them. Desktop coordinates have their origin at the
// main window's outer top-left; a window's local system at its content's
// top-left.
#pragma once

#include <cstdint>

#include "core/geometry.h"

// Content and outer rectangle of a window in desktop coordinates, with the
// borders between them.
struct JFrameGeometry {
    std::int16_t contentLeft, contentTop, contentWidth, contentHeight;
    std::int16_t outerLeft, outerTop, outerWidth, outerHeight;
    std::int16_t topBorder, leftBorder, bottomBorder, rightBorder;
};

// Every position and size at 32767, borders 0.
JFrameGeometry JResetGeometry();
void JDeriveOuterFromContent(JFrameGeometry& geometry);
void JDeriveContentFromOuter(JFrameGeometry& geometry);

// Where a window's frame sits relative to the coordinates its platform
// position is given in.
enum class JFrameRelation : std::uint8_t {
    Child, // an ordinary child: relative to the main window's content
    TopLevel, // popup, popupAlt and modal: screen positions
    Main, // the main window itself: screen positions, becoming the origin
};

// The main window as placement and position conversions need it: its
// geometry (desktop coordinates), its outer top-left on the screen and the
// screen size.
struct JDesktopFrame {
    JFrameGeometry geometry;
    std::int16_t originX, originY;
    std::int16_t screenWidth, screenHeight;
};

// A platform frame rectangle: position in the platform's terms for the
// relation, outer size.
struct JPlatformFrame {
    int x, y, width, height;
};

// The platform frame that gives `geometry`'s borders a content rectangle of
// (x, y, width, height) in desktop coordinates.
JPlatformFrame JPlatformFrameFor(const JFrameGeometry& geometry, JFrameRelation relation, const JDesktopFrame& desktop,
                                 int x, int y, int width, int height);

// A platform outer position (as the platform reports it for the relation)
// in desktop coordinates; for the main window (0, 0).
JPoint JOuterToDesktop(JFrameRelation relation, const JDesktopFrame& desktop, int x, int y);

// A rectangle as left, top, width and height.
struct JArea {
    std::int16_t left, top, width, height;
};

// The desktop's content, or the whole screen in desktop coordinates while
// the main window is parked at or beyond the screen's right edge.
JArea JPlacementArea(const JDesktopFrame& desktop);

// Content position putting the window's outer rectangle at the centre of
// cell (column, row) of a columns x rows grid over `area` (1-based).
JPoint JPlacedPosition(JArea area, const JFrameGeometry& window, int column, int columns, int row, int rows);

// Content position of an alert: centred across, one third down.
JPoint JAlertPosition(JArea area, const JFrameGeometry& window);

// Content position (x, y) of a top-level window moved as little as needed to
// put its outer rectangle on the screen: an alert over a main window at the
// screen's edge that is narrower than the alert is otherwise cut off. A
// window larger than the screen keeps its top-left corner on it.
JPoint JKeepOnScreen(const JDesktopFrame& desktop, const JFrameGeometry& window, int x, int y);

// (x, y) clamped so that the content's top-left stays 5 pixels inside the
// desktop's content.
JPoint JClampIntoDesktop(const JFrameGeometry& desktop, int x, int y);

// (x, y) shifted so that the window's outer rectangle there lies within the
// desktop's content where it can (left and top win over right and bottom).
JPoint JShiftInside(const JFrameGeometry& desktop, const JFrameGeometry& window, int x, int y);

// The minimum content size (x width, y height) a zero argument of
// JSetMinSize stands for: 10 by 10 for pop-ups, else room for the title
// (the sizes at 96 dpi, scaled to `dpi`; the title's width is measured at it).
JPoint JDefaultMinSize(bool popup, bool resizable, int titleWidth, std::int16_t dpi);
