// Placing the main window by its content rectangle, through its stored
// placement so that a minimized main window keeps it for its restore.
#include <windows.h>

#include "platform/loop/wide_text.h"
#include "platform/windows/desktop.h"

void JSetMainWindowCaption(const char* caption) { JSetWindowTextUtf8(JTheDesktop()->mainWindow, caption); }

void JPlaceMainWindow(int x, int y, int width, int height) {
    const JDesktop* desktop = JTheDesktop();
    const JFrameGeometry& g = desktop->geometry;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(desktop->mainWindow, &placement);
    int left = x - g.leftBorder, top = y - g.topBorder;
    placement.rcNormalPosition = {left, top, left + g.leftBorder + g.rightBorder + width,
                                  top + g.topBorder + g.bottomBorder + height};
    placement.flags = 0;
    placement.showCmd = SW_SHOWNA;
    SetWindowPlacement(desktop->mainWindow, &placement);
    // The placement keeps a window on a monitor; a window slid in from
    // beside the screen must start off it, so a shown one goes exactly there.
    if (!desktop->minimized) {
        const RECT& r = placement.rcNormalPosition;
        SetWindowPos(desktop->mainWindow, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void JSizeMainWindow(int width, int height) {
    const JDesktop* desktop = JTheDesktop();
    JPlaceMainWindow(desktop->originX + desktop->geometry.leftBorder, desktop->originY + desktop->geometry.topBorder,
                     width, height);
}

void JMoveMainWindow(int x, int y) {
    const JFrameGeometry& g = JTheDesktop()->geometry;
    JPlaceMainWindow(x, y, g.contentWidth, g.contentHeight);
}

void JSetMainWindowMinSize(std::int16_t width, std::int16_t height) {
    JDesktop* desktop = JTheDesktop();
    desktop->minMainWidth = width;
    desktop->minMainHeight = height;
}

bool JMainWindowMinimized() { return JTheDesktop()->minimized; }
