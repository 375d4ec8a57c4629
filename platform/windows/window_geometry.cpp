// Window geometry on the platform: moving and sizing, placement, minimum and
// maximum sizes, rectangles and coordinate conversions. The arithmetic is in
// core/frame_geometry.cpp.
#include <windows.h>

#include "core/geometry.h"
#include "core/text.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/text_drawing.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window_dpi.h"
#include "platform/windows/window_internal.h"

namespace {

std::int16_t Narrow(int value) { return static_cast<std::int16_t>(value); }

// The title's width in the window-title text state.
int TitleWidth(const char* title) {
    if (!JStates().titleTextState) return 0; // before the graphics start
    JPortSave save;
    JSavePort(&save);
    JMakeDesktopPortCurrent();
    JSelectState(JStates().titleTextState);
    int width = JTextExtent(title).right;
    JRestorePortSave(&save);
    return width;
}

} // namespace

JFrameRelation JRelationOf(const JWindow* window) {
    return (window->flags & (kWindowPopup | kWindowPopupAlt | kWindowModal)) ? JFrameRelation::TopLevel
                                                                              : JFrameRelation::Child;
}

JDesktopFrame JDesktopFrameNow() {
    const JDesktop* d = JTheDesktop();
    return {d->geometry, d->originX, d->originY, d->screenWidth, d->screenHeight};
}

namespace {

bool SameBorders(const JFrameGeometry& a, const JFrameGeometry& b) {
    return a.leftBorder == b.leftBorder && a.topBorder == b.topBorder && a.rightBorder == b.rightBorder &&
           a.bottomBorder == b.bottomBorder;
}

void ApplyFrame(JWindow* window, int x, int y, int width, int height) {
    JPlatformFrame frame = JPlatformFrameFor(window->geometry, JRelationOf(window), JDesktopFrameNow(), x, y, width,
                                             height);
    if (window->minimized) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(window->handle, &placement);
        placement.rcNormalPosition = {frame.x, frame.y, frame.x + frame.width, frame.y + frame.height};
        placement.showCmd = SW_SHOWNA;
        SetWindowPlacement(window->handle, &placement);
    } else {
        MoveWindow(window->handle, frame.x, frame.y, frame.width, frame.height, TRUE);
    }
}

} // namespace

void JMoveSizePlatform(JWindow* window, int x, int y, int width, int height, bool suppressResized) {
    if (suppressResized) ++JWindows().resizeSuppression;
    // A move may teach the window other borders (a frame too small for its
    // caption has none to learn): then the content is not yet what was asked.
    for (int pass = 0; pass < 3; ++pass) {
        JFrameGeometry before = window->geometry;
        ApplyFrame(window, x, y, width, height);
        if (SameBorders(before, window->geometry)) break;
    }
    if (suppressResized) --JWindows().resizeSuppression;
}

void JSizeWindow(JWindow* window, std::int16_t width, std::int16_t height) {
    int w = JClamp(window->minWidth, width, window->maxWidth);
    int h = JClamp(window->minHeight, height, window->maxHeight);
    const JFrameGeometry& g = window->geometry;
    JMoveSizePlatform(window, g.contentLeft, g.contentTop, w, h, true);
}

void JMoveWindow(JWindow* window, std::int16_t x, std::int16_t y) {
    JPoint at{x, y};
    if (!(window->flags & kWindowFreePlacement)) at = JClampIntoDesktop(window->desktop->geometry, x, y);
    const JFrameGeometry& g = window->geometry;
    JMoveSizePlatform(window, at.x, at.y, g.contentWidth, g.contentHeight, false);
}

void JMoveWindowInside(JWindow* window, std::int16_t x, std::int16_t y) {
    JPoint at = JShiftInside(window->desktop->geometry, window->geometry, x, y);
    JMoveWindow(window, at.x, at.y);
}

void JPlaceWindow(JWindow* window, int column, int columns, int row, int rows) {
    JPoint at = JPlacedPosition(JPlacementArea(JDesktopFrameNow()), window->geometry, column, columns, row, rows);
    JMoveWindow(window, at.x, at.y);
}

void JCentreWindow(JWindow* window) { JPlaceWindow(window, 1, 1, 1, 1); }

void JPlaceAlert(JWindow* window) {
    const JDesktopFrame desktop = JDesktopFrameNow();
    JPoint at = JAlertPosition(JPlacementArea(desktop), window->geometry);
    at = JKeepOnScreen(desktop, window->geometry, at.x, at.y);
    JMoveWindow(window, at.x, at.y);
}

void JSetMinSize(JWindow* window, std::int16_t width, std::int16_t height) {
    if (width == 0 || height == 0) {
        bool popup = window->flags & (kWindowPopup | kWindowPopupAlt);
        JPoint defaults = JDefaultMinSize(popup, window->flags & kWindowResizable,
                                          popup ? 0 : TitleWidth(window->title), JFrameworkDpi());
        if (width == 0) width = defaults.x;
        if (height == 0) height = defaults.y;
    }
    window->minWidth = width;
    window->minHeight = height;
    const JFrameGeometry& g = window->geometry;
    if (g.contentWidth < width || g.contentHeight < height) JSizeWindow(window, g.contentWidth, g.contentHeight);
}

void JSetMaxSize(JWindow* window, std::int16_t width, std::int16_t height) {
    window->maxWidth = width;
    window->maxHeight = height;
    JSizeWindow(window, window->geometry.contentWidth, window->geometry.contentHeight);
}

void JUncoverMainWindow(JWindow* window) {
    const JDesktop* desktop = JTheDesktop();
    RECT cover, main;
    if (!window || !window->handle || !desktop || !GetWindowRect(window->handle, &cover) ||
        !GetWindowRect(desktop->mainWindow, &main))
        return;
    HRGN shape = CreateRectRgn(0, 0, cover.right - cover.left, cover.bottom - cover.top);
    HRGN hole = CreateRectRgn(main.left - cover.left, main.top - cover.top, main.right - cover.left,
                              main.bottom - cover.top);
    CombineRgn(shape, shape, hole, RGN_DIFF);
    DeleteObject(hole);
    // The window owns the region from here on.
    if (!SetWindowRgn(window->handle, shape, TRUE)) DeleteObject(shape);
}

void JSizeWindowToMax(JWindow* window) { JSizeWindow(window, window->maxWidth, window->maxHeight); }

void JSizeWindowToMin(JWindow* window) { JSizeWindow(window, window->minWidth, window->minHeight); }

void JSetMaxSizeToDesktop(JWindow* window) {
    const JFrameGeometry& d = window->desktop->geometry;
    JSetMaxSize(window, d.contentWidth, d.contentHeight);
}

JRect JOuterRect(const JWindow* window) {
    const JFrameGeometry& g = window->geometry;
    return JRectFromSize(g.outerLeft, g.outerTop, g.outerWidth, g.outerHeight);
}

JRect JContentRect(const JWindow* window) {
    const JFrameGeometry& g = window->geometry;
    return JRectFromSize(g.contentLeft, g.contentTop, g.contentWidth, g.contentHeight);
}

JRect JLocalContentRect(const JWindow* window) {
    return {0, 0, window->geometry.contentHeight, window->geometry.contentWidth};
}

JPoint JDesktopToLocal(const JWindow* window, JPoint p) {
    if (!window) return p;
    return {Narrow(p.x - window->geometry.contentLeft), Narrow(p.y - window->geometry.contentTop)};
}

JPoint JLocalToDesktop(const JWindow* window, JPoint p) {
    if (!window) return p;
    return {Narrow(p.x + window->geometry.contentLeft), Narrow(p.y + window->geometry.contentTop)};
}

bool JLocalPointInside(const JWindow* window, JPoint p) {
    return p.x >= 0 && p.x < window->geometry.contentWidth && p.y >= 0 && p.y < window->geometry.contentHeight;
}

void JInvalidateRect(JWindow* window, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    RECT area{left, top, right, bottom};
    InvalidateRect(window->handle, &area, FALSE);
}

void JInvalidateWindow(JWindow* window) { InvalidateRect(window->handle, nullptr, FALSE); }

void JRedrawMainWindow() {
    if (const JDesktop* desktop = JTheDesktop())
        RedrawWindow(desktop->mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}
