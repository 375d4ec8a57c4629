#include "platform/screen/cursor_overlay.h"

#include "platform/screen/cursor_image.h"

namespace {

// Hot spot and size of a cursor shape.
struct CursorShape {
    POINT hotSpot{0, 0};
    SIZE size{0, 0};
};

CursorShape LookUpShape(HCURSOR cursor) {
    CursorShape shape;
    JCursorShapeOf(cursor, shape.hotSpot, shape.size);
    return shape;
}

// A recording asks for the cursor every frame; its shape changes far more
// rarely, and looking it up costs several window-system round trips (and
// two bitmaps made and freed). So the shape is kept for its handle and
// looked up again when the handle changes, and so is its image for 24-bit
// frames, made when first laid. The system does not give a destroyed
// cursor's handle to a new one at once (its handles carry a use count).
struct ShapeCache {
    HCURSOR cursor = nullptr;
    CursorShape shape;
    JCursorImage image;
    bool imageTried = false;
};

ShapeCache cache;

const CursorShape& ShapeOf(HCURSOR cursor) {
    if (cursor != cache.cursor) {
        cache.shape = LookUpShape(cursor);
        cache.cursor = cursor;
        JFreeCursorImage(cache.image);
        cache.imageTried = false;
    }
    return cache.shape;
}

// The system's own arrow: shared, never freed, so loaded once.
HCURSOR StandardArrow() {
    static const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    return arrow;
}

// The cursor shown on the screen now and where its top-left falls in an
// area of `width` by `height` whose pixel (0, 0) shows the screen point
// (originX, originY); false when there is nothing to draw there.
bool CursorNow(int originX, int originY, int width, int height, HCURSOR& cursor, POINT& at) {
    // The shape shown on the screen, not this thread's own cursor: over
    // another program that is the I-beam or hand the user sees. The same
    // call gives the position (in physical pixels, as the program is aware
    // of the display's scale), so no second query is needed.
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info) || !(info.flags & CURSOR_SHOWING)) return false;
    // Wine shows the pointer over windows of other X programs without a
    // shape handle; the standard arrow keeps it visible in the recording.
    cursor = info.hCursor ? info.hCursor : StandardArrow();
    if (!cursor) return false;
    const CursorShape& shape = ShapeOf(cursor);
    at = {info.ptScreenPos.x - originX - shape.hotSpot.x, info.ptScreenPos.y - originY - shape.hotSpot.y};
    // A shape of known size wholly outside the area would draw nothing.
    const bool sized = shape.size.cx > 0 && shape.size.cy > 0;
    return !(sized && (at.x >= width || at.y >= height || at.x + shape.size.cx <= 0 || at.y + shape.size.cy <= 0));
}

} // namespace

RECT JDrawCursorOverlay(HDC dc, int originX, int originY, int width, int height) {
    RECT drawn{0, 0, 0, 0};
    HCURSOR cursor;
    POINT at;
    if (!CursorNow(originX, originY, width, height, cursor, at)) return drawn;
    if (!DrawIconEx(dc, at.x, at.y, cursor, 0, 0, 0, nullptr, DI_NORMAL)) return drawn;
    drawn = {at.x, at.y, at.x + cache.shape.size.cx, at.y + cache.shape.size.cy};
    return drawn;
}

bool JLayCursorOverlay(JDibImage& frame, int originX, int originY) {
    HCURSOR cursor;
    POINT at;
    if (!CursorNow(originX, originY, frame.width, frame.height, cursor, at)) return true;
    if (!cache.imageTried) {
        cache.imageTried = true;
        JMakeCursorImage(cursor, cache.image);
    }
    if (!cache.image.onBlack) return false;
    JLayCursorImage(cache.image, frame, at.x, at.y);
    return true;
}

void JForgetCursorShape() {
    JFreeCursorImage(cache.image);
    cache = ShapeCache{};
}
