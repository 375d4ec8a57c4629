// A window without background erase must leave the screen under it looking
// unchanged while it takes the mouse. An unerased platform window shows black
// or stale pixels where no compositor keeps what lay beneath (Wine, and
// composited Windows), and a transparent layered window lets the clicks
// through; so the screen under the window is grabbed just before it is shown
// and painted back wherever the window needs drawing.
#include <windows.h>

#include "core/memory.h"
#include "platform/windows/window_internal.h"

namespace {

struct Backdrop {
    HBITMAP picture;
    int width, height;
};

// The property key: this file's own address, unique among the framework's.
std::uintptr_t BackdropKey() { return reinterpret_cast<std::uintptr_t>(&JGrabBackdrop); }

} // namespace

void JGrabBackdrop(JWindow* window) {
    JReleaseBackdrop(window);
    if (!IsWindow(window->handle)) return;
    POINT origin{0, 0};
    ClientToScreen(window->handle, &origin);
    int width = window->geometry.contentWidth, height = window->geometry.contentHeight;
    if (width <= 0 || height <= 0) return;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    if (!memory || !picture) {
        if (picture) DeleteObject(picture);
        if (memory) DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return;
    }
    HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    auto* backdrop = static_cast<Backdrop*>(JAlloc(sizeof(Backdrop)));
    *backdrop = {picture, width, height};
    JSetWindowProperty(window, BackdropKey(), backdrop);
}

void JPaintBackdrop(JWindow* window, HDC context, const RECT& area) {
    auto* backdrop = static_cast<Backdrop*>(JWindowProperty(window, BackdropKey()));
    if (!backdrop) return;
    HDC memory = CreateCompatibleDC(context);
    HGDIOBJ previous = SelectObject(memory, backdrop->picture);
    BitBlt(context, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left, area.top,
           SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void JReleaseBackdrop(JWindow* window) {
    auto* backdrop = static_cast<Backdrop*>(JTakeWindowProperty(window, BackdropKey()));
    if (!backdrop) return;
    DeleteObject(backdrop->picture);
    JFree(backdrop);
}
