// Frame arithmetic: the two derivations, platform frames and placement.
#include "core/frame_geometry.h"

#include "core/display_scale.h"

namespace {

// Sums are formed in int and cut to 16 bits only here, so a value outside the range wraps: 40000
// becomes -25536.
constexpr std::int16_t Narrow(int value) { return static_cast<std::int16_t>(value); }

constexpr int kInset = 5; // a moved window's corner stays this far inside

// One axis: the outer span [low, low + size) moved into [screenLow, screenHigh).
int OntoScreen(int low, int size, int screenLow, int screenHigh) {
    // The far edge is handled first so that the near edge has the last word. On a screen 0 to
    // 1920, low 1800 with size 300 moves to 1620; a size of 2000 gives -80, which the next line
    // raises to 0.
    if (low + size > screenHigh) low = screenHigh - size;
    return low < screenLow ? screenLow : low;
}

} // namespace

JFrameGeometry JResetGeometry() {
    constexpr std::int16_t unset = 32767;
    return {unset, unset, unset, unset, unset, unset, unset, unset, 0, 0, 0, 0};
}

// Needs the content rectangle and borders set beforehand. Content left 100 and width 200 with side
// borders of 8 give outer left 92 and width 216.
void JDeriveOuterFromContent(JFrameGeometry& g) {
    g.outerLeft = Narrow(g.contentLeft - g.leftBorder);
    g.outerTop = Narrow(g.contentTop - g.topBorder);
    g.outerWidth = Narrow(g.contentWidth + g.leftBorder + g.rightBorder);
    g.outerHeight = Narrow(g.contentHeight + g.topBorder + g.bottomBorder);
}

// The inverse for the same borders. Neither rectangle follows a border change by itself, so one of
// the two derivations has to run again after it.
void JDeriveContentFromOuter(JFrameGeometry& g) {
    g.contentLeft = Narrow(g.outerLeft + g.leftBorder);
    g.contentTop = Narrow(g.outerTop + g.topBorder);
    g.contentWidth = Narrow(g.outerWidth - g.leftBorder - g.rightBorder);
    g.contentHeight = Narrow(g.outerHeight - g.topBorder - g.bottomBorder);
}

JPlatformFrame JPlatformFrameFor(const JFrameGeometry& g, JFrameRelation relation, const JDesktopFrame& desktop, int x,
                                 int y, int width, int height) {
    // Only the borders come from `g`; the content rectangle is the one passed in, so a frame can
    // be computed before `g` holds it.
    JPlatformFrame frame{x - g.leftBorder, y - g.topBorder, g.leftBorder + g.rightBorder + width,
                         g.topBorder + g.bottomBorder + height};
    // The main window's content starts at (leftBorder, topBorder) in desktop coordinates, so a
    // child's position loses that offset. Screen positions gain the main window's origin instead.
    if (relation == JFrameRelation::Child) {
        frame.x -= desktop.geometry.leftBorder;
        frame.y -= desktop.geometry.topBorder;
    } else {
        frame.x += desktop.originX;
        frame.y += desktop.originY;
    }
    return frame;
}

// Reverses the position step of JPlatformFrameFor, except for the main window, whose outer corner
// is the desktop origin itself.
JPoint JOuterToDesktop(JFrameRelation relation, const JDesktopFrame& desktop, int x, int y) {
    switch (relation) {
    case JFrameRelation::Child: return {Narrow(x + desktop.geometry.leftBorder), Narrow(y + desktop.geometry.topBorder)};
    case JFrameRelation::TopLevel: return {Narrow(x - desktop.originX), Narrow(y - desktop.originY)};
    case JFrameRelation::Main: break;
    }
    return {0, 0};
}

JArea JPlacementArea(const JDesktopFrame& desktop) {
    // At the screen's right edge the main window is as far off the screen as
    // parked beyond it (the control panel slides it in from there).
    if (desktop.originX >= desktop.screenWidth) {
        // The screen's own corner in desktop coordinates is the negated origin: with originX 1920
        // the area starts at -1920.
        return {Narrow(-desktop.originX), Narrow(-desktop.originY), desktop.screenWidth, desktop.screenHeight};
    }
    const JFrameGeometry& g = desktop.geometry;
    return {g.contentLeft, g.contentTop, g.contentWidth, g.contentHeight};
}

JPoint JPlacedPosition(JArea area, const JFrameGeometry& w, int column, int columns, int row, int rows) {
    // The cell's centre lies at (2 * column - 1) / (2 * columns) of the width: column 2 of 2 over
    // 800 pixels gives 3 * 800 / 4 = 600. Multiplying first keeps the integer division from
    // dropping the fraction early. Half the outer width leads to the outer edge, and the border
    // from there to the content. `columns` and `rows` must not be 0.
    int x = area.left + (2 * column - 1) * area.width / (2 * columns) - w.outerWidth / 2 + w.leftBorder;
    int y = area.top + (2 * row - 1) * area.height / (2 * rows) - w.outerHeight / 2 + w.topBorder;
    return {Narrow(x), Narrow(y)};
}

JPoint JAlertPosition(JArea area, const JFrameGeometry& w) {
    return {Narrow(area.left + (area.width - w.outerWidth) / 2), Narrow(area.top + (area.height - w.outerHeight) / 3)};
}

JPoint JKeepOnScreen(const JDesktopFrame& d, const JFrameGeometry& w, int x, int y) {
    // Desktop coordinates count from the main window's outer top-left on the screen.
    const int left = OntoScreen(x - w.leftBorder, w.outerWidth, -d.originX, d.screenWidth - d.originX);
    const int top = OntoScreen(y - w.topBorder, w.outerHeight, -d.originY, d.screenHeight - d.originY);
    // OntoScreen worked on the outer corner; adding the borders returns to a content position.
    return {Narrow(left + w.leftBorder), Narrow(top + w.topBorder)};
}

JPoint JClampIntoDesktop(const JFrameGeometry& d, int x, int y) {
    // With content left 0 and width 800, x stays within 5 to 795.
    int clampedX = JClamp(d.contentLeft + kInset, x, d.contentLeft + d.contentWidth - kInset);
    int clampedY = JClamp(d.contentTop + kInset, y, d.contentTop + d.contentHeight - kInset);
    return {Narrow(clampedX), Narrow(clampedY)};
}

JPoint JShiftInside(const JFrameGeometry& d, const JFrameGeometry& w, int x, int y) {
    int outerLeft = x - w.leftBorder, outerTop = y - w.topBorder;
    int outerRight = outerLeft + w.outerWidth, outerBottom = outerTop + w.outerHeight;
    int right = d.contentLeft + d.contentWidth, bottom = d.contentTop + d.contentHeight;
    // The overhang of the outer edge is applied to the content position directly, since both move
    // together: an outer right of 820 against 800 takes 20 off x.
    if (outerLeft < d.contentLeft) x += d.contentLeft - outerLeft;
    else if (outerRight > right) x -= outerRight - right;
    if (outerTop < d.contentTop) y += d.contentTop - outerTop;
    else if (outerBottom > bottom) y -= outerBottom - bottom;
    return {Narrow(x), Narrow(y)};
}

JPoint JDefaultMinSize(bool popup, bool resizable, int titleWidth, std::int16_t dpi) {
    if (popup) return {JScaled(10, dpi), JScaled(10, dpi)};
    // The title width is already in pixels at `dpi`, so only the allowance is scaled. At 96 dpi a
    // resizable window with a 100 pixel title gets 100 + 128 = 228.
    int width = titleWidth + JScaled(60 + (resizable ? 68 : 0), dpi);
    return {Narrow(width), JScaled(65, dpi)};
}
