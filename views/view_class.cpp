// The base operations every class starts from.
#include "views/view.h"
#include "views/view_seam.h"

namespace {

void Nothing(JView*) {}
// A class that takes children must replace childRemoved: JDisposeView leaves a child's dispose to
// it, and with this default that dispose would not run.
void NothingWithChild(JView*, JView*) {}
void NothingWithButtons(JView*, std::uint16_t, std::int16_t, std::int16_t) {}
void NothingWithPoint(JView*, std::int16_t, std::int16_t) {}
// Under a parent that keeps this default, JSetViewSize and JSetViewPosition leave a child
// unchanged.
void NothingWithChildSize(JView*, JView*, std::int16_t, std::int16_t) {}
void NothingWithCommand(JView*, std::uint16_t) {}
void NothingWithScroll(JView*, std::int16_t, std::int16_t) {}

// Keeps the pointer itself, so the state must remain valid for as long as the view can be drawn
// with it.
void StoreStyle(JView* view, JDrawState* state) {
    view->style = state;
    JInvalidateView(view);
}

// Goes by the flags as well as the rectangle, so a hidden or disabled view is not hit.
bool Contains(JView* view, std::int16_t x, std::int16_t y) { return JViewContains(view, x, y); }

// A key a view does not take goes to its window.
void PostKeyDown(JView*, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    JViews().postKeyDown(JViews().user, false, event, x, y);
}
void PostKeyUp(JView*, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    JViews().postKeyUp(JViews().user, false, event, x, y);
}

JWindowHandle NoHandle(JView*) { return nullptr; }
JNativeProcedure NoProcedure(JView*) { return nullptr; }
std::span<JView* const> NoChildren(JView*) { return {}; }
bool NoFocus(JView*) { return false; }
void NothingWithFocus(JView*, bool) {}

// The entries are matched by position to the fields of JViewClass, so both must change together.
// Neighbours such as hide, show, enable and disable share a signature, and swapping them would
// still compile.
constexpr JViewClass baseClass{
    Nothing,              // init
    Nothing,              // dispose
    StoreStyle,           // setStyle
    Contains,             // hitTest
    Nothing,              // draw
    Nothing,              // mouseEntered
    Nothing,              // mouseLeft
    NothingWithButtons,   // mouseDown
    NothingWithPoint,     // mouseMoved
    NothingWithButtons,   // mouseUp
    PostKeyDown,          // keyDown
    PostKeyUp,            // keyUp
    JBaseSetViewSize,     // setSize
    JBaseSetViewPosition, // setPosition
    Nothing,              // hide
    Nothing,              // show
    Nothing,              // enable
    Nothing,              // disable
    NothingWithChild,     // childAdded
    NothingWithChild,     // childRemoved
    NothingWithChildSize, // childSizeRequest
    NothingWithChildSize, // childPositionRequest
    NothingWithCommand,   // controlCommand
    NothingWithScroll,    // controlScroll
    NoHandle,             // nativeHandle
    NoProcedure,          // nativeProcedure
    NoChildren,           // children
    NoFocus,              // acceptsFocus
    NothingWithFocus,     // focusChanged
};

} // namespace

const JViewClass& JBaseViewClass() { return baseClass; }

// The first invalidation covers the old rectangle and the second the new one, so shrinking also
// repaints the area given up. Each direction defaults on its own: 0 by 40 becomes 16 by 40.
void JBaseSetViewSize(JView* view, std::int16_t width, std::int16_t height) {
    JInvalidateView(view);
    view->width = width ? width : 16;
    view->height = height ? height : 16;
    JInvalidateView(view);
}

// Moves this view alone. Children hold window coordinates, so a container has to reposition them
// itself.
void JBaseSetViewPosition(JView* view, std::int16_t x, std::int16_t y) {
    JInvalidateView(view);
    view->x = x;
    view->y = y;
    JInvalidateView(view);
}
