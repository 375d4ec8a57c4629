// Painting: one pass per paint message, with the window's update region
// copied into one shared region so views can skip what needs no drawing.
#include "platform/windows/painting.h"

#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/port_internal.h"
#include "platform/input/routing_hooks.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window_handlers.h"
#include "platform/windows/window_internal.h"

namespace {

// Runs the paint passes and answers questions about what needs drawing. JPaintWindow records the
// update region in one shared record, which JUpdateRegionBounds and JRectNeedsDrawing read while
// handlers and views draw. JInitUpdateRegion must come before the first pass, since GetUpdateRgn
// fills an existing region.
struct PaintState {
    HRGN updateRegion = nullptr;
    RECT updateBounds{};
    bool boundsValid = false;
    bool painting = false;
};

PaintState paint;

void FillBackground(JWindow* window) {
    JSelectState(JStates().inverseState);
    JFillRect(JLocalContentRect(window));
}

} // namespace

void JInitUpdateRegion() {
    if (!paint.updateRegion) paint.updateRegion = CreateRectRgn(0, 0, 0, 0);
}

void JDeleteUpdateRegion() {
    if (paint.updateRegion) DeleteObject(paint.updateRegion);
    paint.updateRegion = nullptr;
}

void JPaintWindow(JWindow* window) {
    HWND handle = window->handle;
    // This must precede BeginPaint, which validates the window and so empties its update region.
    int kind = GetUpdateRgn(handle, paint.updateRegion, FALSE);
    // GetRgnBox returns 0 for an error and 1 for an empty region, so only a result above 1 gives
    // usable bounds.
    paint.boundsValid = kind != NULLREGION && kind != ERROR && GetRgnBox(paint.updateRegion, &paint.updateBounds) > 1;
    paint.painting = true;
    PAINTSTRUCT ps;
    HDC context = BeginPaint(handle, &ps);
    JBeginPortPaint(window, context);
    HPALETTE replaced = nullptr;
    bool palette = JSelectFrameworkPalette(context, &replaced);
    // A minimized window draws nothing, but BeginPaint and EndPaint still run; without them the
    // paint message would keep coming back.
    if (!window->minimized) {
        JMakeWindowPortCurrent(window);
        JPaintBackdrop(window, context, ps.rcPaint);
        if (window->flags & kWindowFillBackground) FillBackground(window);
        JCallWindowHandler(window, JWindowEvent::draw);
        const JViewHooks& views = JViewOperations();
        if (views.drawRootView) {
            for (std::uint16_t i = 0; i < window->rootViewCount; ++i) views.drawRootView(window->rootViews[i]);
        }
    }
    // The old palette goes back before EndPaint releases the context.
    if (palette) SelectPalette(context, replaced, TRUE);
    paint.painting = false;
    JReleasePort();
    JEndPortPaint();
    EndPaint(handle, &ps);
}

void JPaintMainWindow(HWND handle) {
    PAINTSTRUCT ps;
    BeginPaint(handle, &ps);
    if (JDrawState* backdrop = JStates().backdropState) {
        JMakeDesktopPortCurrent();
        JSelectState(backdrop);
        JSetForeFromSystem(COLOR_APPWORKSPACE);
        const JFrameGeometry& g = JTheDesktop()->geometry;
        JFillRect({0, 0, g.contentHeight, g.contentWidth});
        JReleasePort();
    }
    EndPaint(handle, &ps);
}

bool JUpdateRegionBounds(JRect* bounds) {
    if (!paint.painting || !paint.boundsValid) return false;
    // RECT runs left, top, right, bottom, but JRect starts with top: left 10, top 20, right 110,
    // bottom 70 becomes {20, 10, 70, 110}.
    const RECT& r = paint.updateBounds;
    *bounds = {static_cast<std::int16_t>(r.top), static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.bottom),
               static_cast<std::int16_t>(r.right)};
    return true;
}

bool JRectNeedsDrawing(JRect local) {
    if (!paint.painting) return false;
    RECT r{local.left, local.top, local.right, local.bottom};
    // Tests the region itself, not its box: with only two opposite corners dirty, a rectangle in
    // the middle gives false.
    return RectInRegion(paint.updateRegion, &r) != 0;
}
