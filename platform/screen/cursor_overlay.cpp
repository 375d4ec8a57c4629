#include "platform/screen/cursor_overlay.h"

namespace {

// Hot spot and size of a cursor shape; the information's bitmaps are ours
// to release.
struct CursorShape {
    POINT hotSpot{0, 0};
    SIZE size{0, 0};
};

CursorShape ShapeOf(HCURSOR cursor) {
    CursorShape shape;
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return shape;
    shape.hotSpot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    BITMAP mask{};
    if (info.hbmMask && GetObjectA(info.hbmMask, sizeof mask, &mask)) {
        // A monochrome cursor's mask holds the AND and XOR halves one above the other.
        shape.size = {mask.bmWidth, info.hbmColor ? mask.bmHeight : mask.bmHeight / 2};
    }
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return shape;
}

} // namespace

RECT JDrawCursorOverlay(HDC dc, int originX, int originY) {
    RECT drawn{0, 0, 0, 0};
    // The shape shown on the screen, not this thread's own cursor: over
    // another program that is the I-beam or hand the user sees.
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info) || !(info.flags & CURSOR_SHOWING)) return drawn;
    // Wine shows the pointer over windows of other X programs without a
    // shape handle; the standard arrow keeps it visible in the recording.
    HCURSOR cursor = info.hCursor ? info.hCursor : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    if (!cursor) return drawn;
    POINT position;
    if (!GetCursorPos(&position)) return drawn;
    CursorShape shape = ShapeOf(cursor);
    const int x = position.x - originX - shape.hotSpot.x;
    const int y = position.y - originY - shape.hotSpot.y;
    if (!DrawIconEx(dc, x, y, cursor, 0, 0, 0, nullptr, DI_NORMAL)) return drawn;
    drawn = {x, y, x + shape.size.cx, y + shape.size.cy};
    return drawn;
}
