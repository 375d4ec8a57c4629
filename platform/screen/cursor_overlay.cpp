#include "platform/screen/cursor_overlay.h"

namespace {

// Hot spot and size of a cursor shape.
struct CursorShape {
    POINT hotSpot{0, 0};
    SIZE size{0, 0};
};

// The information's bitmaps are ours to release.
CursorShape LookUpShape(HCURSOR cursor) {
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

// A recording asks for the cursor every frame; its shape changes far more
// rarely, and looking it up costs several window-system round trips (and
// two bitmaps made and freed). So the shape is kept for its handle and
// looked up again when the handle changes. The system does not give a
// destroyed cursor's handle to a new one at once (its handles carry a
// use count).
struct ShapeCache {
    HCURSOR cursor = nullptr;
    CursorShape shape;
};

ShapeCache cache;

const CursorShape& ShapeOf(HCURSOR cursor) {
    if (cursor != cache.cursor) {
        cache.shape = LookUpShape(cursor);
        cache.cursor = cursor;
    }
    return cache.shape;
}

// The system's own arrow: shared, never freed, so loaded once.
HCURSOR StandardArrow() {
    static const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    return arrow;
}

} // namespace

RECT JDrawCursorOverlay(HDC dc, int originX, int originY, int width, int height) {
    RECT drawn{0, 0, 0, 0};
    // The shape shown on the screen, not this thread's own cursor: over
    // another program that is the I-beam or hand the user sees. The same
    // call gives the position (in physical pixels, as the program is aware
    // of the display's scale), so no second query is needed.
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info) || !(info.flags & CURSOR_SHOWING)) return drawn;
    // Wine shows the pointer over windows of other X programs without a
    // shape handle; the standard arrow keeps it visible in the recording.
    HCURSOR cursor = info.hCursor ? info.hCursor : StandardArrow();
    if (!cursor) return drawn;
    const CursorShape& shape = ShapeOf(cursor);
    const int x = info.ptScreenPos.x - originX - shape.hotSpot.x;
    const int y = info.ptScreenPos.y - originY - shape.hotSpot.y;
    // A shape of known size wholly outside the area would draw nothing.
    const bool sized = shape.size.cx > 0 && shape.size.cy > 0;
    if (sized && (x >= width || y >= height || x + shape.size.cx <= 0 || y + shape.size.cy <= 0)) return drawn;
    if (!DrawIconEx(dc, x, y, cursor, 0, 0, 0, nullptr, DI_NORMAL)) return drawn;
    drawn = {x, y, x + shape.size.cx, y + shape.size.cy};
    return drawn;
}
