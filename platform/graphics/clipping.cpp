// Clip regions of the current port.
#include "platform/graphics/clipping.h"

#include "core/memory.h"
#include "platform/graphics/port_internal.h"

namespace {

constexpr int kNoClipExtent = 10000;

HRGN RegionOf(const JRect& r) { return CreateRectRgn(r.left, r.top, r.right, r.bottom); }

// SelectClipRgn works with a copy of the region, so the caller's region can be deleted at once.
// Ownership of `region` ends here.
void SelectAndDelete(HDC dc, HRGN region) {
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

// Rectangles the clip is narrowed to: the port's current clip box stands in
// for "no clip".
void NarrowTo(HDC dc, HRGN region) {
    // If the present clip cannot be had, `region` is selected as it stands, without narrowing.
    JClipSave* now = JSaveClip();
    if (now) {
        CombineRgn(region, region, now->region, RGN_AND);
        JFreeClip(now);
    }
    SelectAndDelete(dc, region);
}

} // namespace

JClipSave* JSaveClip() {
    JPortState& port = JCurrentPortState();
    if (!port.dc) return nullptr;
    RECT box{};
    HRGN region = nullptr;
    if (port.drawNothing) {
        region = CreateRectRgn(0, 0, 0, 0);
    } else {
        // GetClipBox gives the bounding rectangle, so a clip made of several rectangles is saved
        // as the one box around them.
        int kind = GetClipBox(port.dc, &box);
        if (kind == ERROR) return nullptr;
        if (kind == NULLREGION || IsRectEmpty(&box)) box = {0, 0, kNoClipExtent, kNoClipExtent};
        region = CreateRectRgnIndirect(&box);
    }
    // The port is noted so that JRestoreClip can tell whether the clip belongs to the port then
    // current.
    auto* save = static_cast<JClipSave*>(JAlloc(sizeof(JClipSave)));
    *save = {port.port, region};
    return save;
}

void JSetClipRect(const JRect& rect) {
    JPortState& port = JCurrentPortState();
    if (!port.dc) return;
    SelectAndDelete(port.dc, port.drawNothing ? CreateRectRgn(0, 0, 0, 0) : RegionOf(rect));
}

JClipSave* JIntersectClip(const JRect& rect) { return JIntersectClipRects(1, &rect); }

JClipSave* JIntersectClipRects(std::uint16_t count, const JRect* rects) {
    // Saved before anything is narrowed, and returned on the early exit too, so the caller can
    // hand the result to JRestoreClip in either case.
    JClipSave* save = JSaveClip();
    JPortState& port = JCurrentPortState();
    if (!port.dc || !count || port.drawNothing) return save;
    HRGN region = RegionOf(rects[0]);
    for (std::uint16_t i = 1; i < count; ++i) {
        HRGN more = RegionOf(rects[i]);
        // The rectangles are joined first and cut with the old clip afterwards: 0 to 10 and 20 to
        // 30 across, within an old clip of 5 to 25, leave 5 to 10 and 20 to 25.
        CombineRgn(region, region, more, RGN_OR);
        DeleteObject(more);
    }
    NarrowTo(port.dc, region);
    return save;
}

void JResetClip() {
    JPortState& port = JCurrentPortState();
    if (!port.dc || JRestoringPortSave()) return;
    if (port.drawNothing) SelectAndDelete(port.dc, CreateRectRgn(0, 0, 0, 0));
    else SelectClipRgn(port.dc, nullptr);
}

void JRestoreClip(JClipSave* save) {
    if (!save) return;
    JPortState& port = JCurrentPortState();
    // A clip from another port is not selected, but it is still freed below. The save must not be
    // used after this call.
    if (port.dc && save->port == port.port) SelectClipRgn(port.dc, save->region);
    JFreeClip(save);
}

void JFreeClip(JClipSave* save) {
    if (!save) return;
    if (save->region) DeleteObject(save->region);
    JFree(save);
}
