// JBoxView: the class operations, with its small arithmetic.
#include "views/box_view.h"

#include "core/memory.h"
#include "core/pointer_array.h"

JViewClass JBoxView;

namespace {

// Distance from the box's edge to offset 0; Offsets and JBoxChildPosition must both use it to stay
// inverses of each other.
std::int16_t Inset(const JBoxRecord* b) { return b->framed ? 2 : 0; }

void ResetContentRect(JView* box) { JResetGroupContent(box, JBoxOf(box)->framed != 0); }

void Place(JView* box, JView* child, std::int16_t dx, std::int16_t dy) {
    JPoint p = JBoxChildPosition(box, child, dx, dy);
    // A child already in place gets no setPosition call.
    if (p.x != child->x || p.y != child->y) child->viewClass->setPosition(child, p.x, p.y);
}

// The child's current offsets inside the box.
JPoint Offsets(const JView* box, const JView* child) {
    const JBoxRecord* b = JBoxOf(box);
    return {static_cast<std::int16_t>(child->x - box->x - Inset(b) + b->scrollX),
            static_cast<std::int16_t>(child->y - box->y - Inset(b) + b->scrollY)};
}

void Init(JView* box) {
    auto* b = static_cast<JBoxRecord*>(JAlloc(sizeof(JBoxRecord)));
    *b = JBoxRecord{JViewGroup{0, nullptr, nullptr, JViewRect(box), nullptr, box}, 1, 0, 0};
    // Must come before ResetContentRect, which reads the record through privateData.
    box->privateData = b;
    ResetContentRect(box);
}

void SetSize(JView* box, std::int16_t width, std::int16_t height) {
    // A width or height of 0 asks for the natural one, each independently of the other.
    JViewSize natural = JBoxNaturalSize(box);
    auto w = width ? width : natural.width;
    auto h = height ? height : natural.height;
    if (w == box->width && h == box->height) return;
    // Called before and after the change, so that it sees both the old and the new bounds.
    JInvalidateView(box);
    box->width = w;
    box->height = h;
    ResetContentRect(box);
    JInvalidateView(box);
}

// Every child keeps its offsets, so it moves by the box's distance.
void SetPosition(JView* box, std::int16_t x, std::int16_t y) {
    JInvalidateView(box);
    // Taken before box->x and box->y are overwritten below.
    auto dx = static_cast<std::int16_t>(x - box->x), dy = static_cast<std::int16_t>(y - box->y);
    box->x = x;
    box->y = y;
    JViewGroup& g = JBoxOf(box)->group;
    for (std::uint16_t i = 0; i < g.childCount; ++i) {
        JView* child = g.children[i];
        // Example: a framed, unscrolled box moves from x 10 to 30 with a child at 15. Offsets now
        // gives 15 - 30 - 2 = -17, adding dx 20 restores the offset 3, and Place puts the child at
        // 35.
        JPoint moved = Offsets(box, child); // the old offsets, less the distance
        Place(box, child, static_cast<std::int16_t>(moved.x + dx), static_cast<std::int16_t>(moved.y + dy));
    }
    ResetContentRect(box);
    JInvalidateView(box);
}

void ChildAdded(JView* box, JView* child) {
    JViewGroup& g = JBoxOf(box)->group;
    JPtrAppend(&g.childCount, &g.children, child);
    // The creation position counts as offsets: a new child lands inside the frame.
    Place(box, child, child->x, child->y);
    JInvalidateView(box);
}

void ChildRemoved(JView* box, JView* child) { JRemoveGroupChild(&JBoxOf(box)->group, child); }

void ChildSizeRequest(JView*, JView* child, std::int16_t width, std::int16_t height) {
    child->viewClass->setSize(child, width, height);
}

void ChildPositionRequest(JView* box, JView* child, std::int16_t x, std::int16_t y) { Place(box, child, x, y); }

} // namespace

// The cast is unchecked: pass only views whose privateData was set by this class's Init.
JBoxRecord* JBoxOf(const JView* box) { return static_cast<JBoxRecord*>(box->privateData); }

void JInitBoxViewClass() {
    // Replaces the whole table, so it has to come first; the assignments after JSetGroupOperations
    // then override what that call set.
    JBoxView = JBaseViewClass();
    JSetGroupOperations(&JBoxView);
    JBoxView.init = Init;
    JBoxView.dispose = JDisposeGroup;
    JBoxView.draw = [](JView* box) { JDrawGroup(box, JBoxOf(box)->framed != 0); };
    JBoxView.setSize = SetSize;
    JBoxView.setPosition = SetPosition;
    JBoxView.childAdded = ChildAdded;
    JBoxView.childRemoved = ChildRemoved;
    JBoxView.childSizeRequest = ChildSizeRequest;
    JBoxView.childPositionRequest = ChildPositionRequest;
}

void JSetBoxFrame(JView* box, bool framed) {
    JBoxRecord* b = JBoxOf(box);
    // Without this return a repeated call would shift the children by another 2 pixels.
    if (b->framed == framed) return;
    b->framed = framed;
    // The same amount by which Inset changes, so every child keeps its offsets inside the box.
    std::int16_t d = framed ? 2 : -2;
    for (std::uint16_t i = 0; i < b->group.childCount; ++i) {
        JView* child = b->group.children[i];
        child->viewClass->setPosition(child, static_cast<std::int16_t>(child->x + d),
                                      static_cast<std::int16_t>(child->y + d));
    }
    ResetContentRect(box);
}

JViewSize JBoxNaturalSize(const JView* box) {
    const JBoxRecord* b = JBoxOf(box);
    if (b->group.childCount == 0) return {16, 16};
    std::int32_t right = 0, bottom = 0;
    for (std::uint16_t i = 0; i < b->group.childCount; ++i) {
        const JView* child = b->group.children[i];
        std::int32_t r = child->x + child->width, d = child->y + child->height;
        // The first child sets the start value, so edges left of or above 0 are not lost to the
        // initial 0.
        if (i == 0 || r > right) right = r;
        if (i == 0 || d > bottom) bottom = d;
    }
    std::int32_t frame = b->framed ? 2 : 0;
    // A framed box at x 10 with one child at 15, 20 wide, gives 35 - 10 + 2 = 27.
    return {static_cast<std::int16_t>(right - box->x + frame), static_cast<std::int16_t>(bottom - box->y + frame)};
}

// The reverse of Offsets, one axis at a time. In a framed, unscrolled box at x 10, dx 5 gives 17.
// As 32767 means "keep", it cannot serve as a real offset.
JPoint JBoxChildPosition(const JView* box, const JView* child, std::int16_t dx, std::int16_t dy) {
    const JBoxRecord* b = JBoxOf(box);
    std::int16_t x = dx == JKeepCoordinate ? child->x
                                           : static_cast<std::int16_t>(box->x + Inset(b) + dx - b->scrollX);
    std::int16_t y = dy == JKeepCoordinate ? child->y
                                           : static_cast<std::int16_t>(box->y + Inset(b) + dy - b->scrollY);
    return {x, y};
}
