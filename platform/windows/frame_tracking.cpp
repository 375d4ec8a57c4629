// Geometry tracking: borders from the non-client size computation, positions
// and sizes after every change, stored in desktop coordinates.
#include "platform/windows/frame_tracking.h"

#include "platform/windows/activation.h"
#include "platform/windows/desktop.h"
#include "platform/windows/screen_listeners.h"
#include "platform/windows/window_handlers.h"
#include "platform/windows/window_internal.h"

namespace {

std::int16_t Narrow(int value) { return static_cast<std::int16_t>(value); }

std::int16_t Border(int width) { return Narrow(width < 0 ? 0 : width); }

bool IsMinimized(HWND handle) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    return GetWindowPlacement(handle, &placement) && placement.showCmd == SW_SHOWMINIMIZED;
}

// The outer rectangle as the platform reports positions for the window: a
// child's relative to its parent's content, a top-level window's on the
// screen.
RECT PlatformOuter(HWND handle, bool child) {
    RECT outer{};
    GetWindowRect(handle, &outer);
    if (child) MapWindowPoints(nullptr, GetParent(handle), reinterpret_cast<POINT*>(&outer), 2);
    return outer;
}

// Stores the new outer size (with the content size it gives) and position;
// returns whether the size changed.
bool StoreOuter(JFrameGeometry& g, JPoint position, int width, int height) {
    bool resized = false;
    if (width != g.outerWidth || height != g.outerHeight) {
        g.outerWidth = Narrow(width);
        g.outerHeight = Narrow(height);
        g.contentWidth = Narrow(g.outerWidth - g.leftBorder - g.rightBorder);
        g.contentHeight = Narrow(g.outerHeight - g.topBorder - g.bottomBorder);
        resized = true;
    }
    std::int16_t contentLeft = Narrow(position.x + g.leftBorder), contentTop = Narrow(position.y + g.topBorder);
    if (position.x != g.outerLeft || position.y != g.outerTop || contentLeft != g.contentLeft ||
        contentTop != g.contentTop) {
        g.outerLeft = position.x;
        g.outerTop = position.y;
        g.contentLeft = contentLeft;
        g.contentTop = contentTop;
    }
    return resized;
}

} // namespace

LRESULT JLearnBorders(JFrameGeometry& g, bool minimized, HWND handle, WPARAM wParam, LPARAM lParam) {
    RECT* proposed = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    RECT outer = *proposed;
    LRESULT result = DefWindowProcW(handle, WM_NCCALCSIZE, wParam, lParam);
    // The message comes before the position change that reports minimizing.
    if (!minimized && !IsIconic(handle)) {
        const RECT& client = *proposed;
        // A frame smaller than its caption and edges collapses the client
        // area, giving negative borders; no real border is.
        g.leftBorder = Border(client.left - outer.left);
        g.topBorder = Border(client.top - outer.top);
        g.rightBorder = Border(outer.right - client.right);
        g.bottomBorder = Border(outer.bottom - client.bottom);
        JDeriveContentFromOuter(g);
    }
    return result;
}

void JTrackWindowPosition(JWindow* window) {
    JUpdateActivation();
    window->minimized = IsMinimized(window->handle);
    if (window->minimized) return;
    JFrameRelation relation = JRelationOf(window);
    RECT outer = PlatformOuter(window->handle, relation == JFrameRelation::Child);
    JPoint position = JOuterToDesktop(relation, JDesktopFrameNow(), outer.left, outer.top);
    bool resized = StoreOuter(window->geometry, position, outer.right - outer.left, outer.bottom - outer.top);
    if (resized && JWindows().resizeSuppression == 0) JCallWindowHandler(window, JWindowEvent::resized);
}

void JTrackMainWindowPosition(HWND handle) {
    JDesktop* desktop = JTheDesktop();
    if (!desktop || desktop->mainWindow != handle) return;
    bool minimized = IsMinimized(handle);
    if (minimized != desktop->minimized) {
        desktop->minimized = minimized;
        JNotifyScreenListeners(JScreenChange::Minimized);
    }
    if (minimized) return;
    RECT outer = PlatformOuter(handle, false);
    desktop->originX = Narrow(outer.left);
    desktop->originY = Narrow(outer.top);
    JFrameGeometry& g = desktop->geometry;
    std::int16_t oldWidth = g.contentWidth, oldHeight = g.contentHeight;
    StoreOuter(g, {0, 0}, outer.right - outer.left, outer.bottom - outer.top);
    desktop->screenLeft = 0;
    desktop->screenTop = 0;
    if (g.contentWidth != oldWidth || g.contentHeight != oldHeight) JNotifyScreenListeners(JScreenChange::ContentSize);
}
