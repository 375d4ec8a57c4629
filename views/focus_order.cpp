#include "views/focus_order.h"

namespace {

// One walk through the tree in reading order: the first and the last view
// that can hold the focus, and those just before and just after `current`.
struct FocusWalk {
    const JView* current;
    bool passedCurrent = false;
    JView* first = nullptr;
    JView* last = nullptr;
    JView* before = nullptr;
    JView* after = nullptr;
};

void Walk(FocusWalk& walk, JView* view) {
    if (view == walk.current) {
        walk.passedCurrent = true;
    } else if (JCanHoldFocus(view)) {
        if (!walk.first) walk.first = view;
        walk.last = view;
        if (!walk.passedCurrent) walk.before = view;
        else if (!walk.after) walk.after = view;
    }
    for (JView* child : view->viewClass->children(view)) Walk(walk, child);
}

} // namespace

bool JCanHoldFocus(const JView* view) {
    constexpr std::uint32_t usable = kViewShown | kViewEnabled;
    return (view->flags & usable) == usable && view->viewClass->acceptsFocus(const_cast<JView*>(view));
}

JView* JNextFocusView(std::span<JView* const> roots, const JView* current, bool forward) {
    FocusWalk walk{current};
    for (JView* root : roots) Walk(walk, root);
    if (!walk.passedCurrent) return forward ? walk.first : walk.last;
    JView* next = forward ? (walk.after ? walk.after : walk.first) : (walk.before ? walk.before : walk.last);
    // Alone, the current view keeps the focus.
    if (!next && JCanHoldFocus(current)) next = const_cast<JView*>(current);
    return next;
}
