// Creation and disposal, geometry, visibility and drawing of views.
#include "views/view.h"

#include "core/memory.h"
#include "views/view_seam.h"

namespace {

// Registers the record nowhere: linking it to a window or parent is left to the callers. The shown
// bit is left out, so nothing done during init can invalidate or draw the view until JShowView.
JView* MakeView(const JViewClass* viewClass, JWindow* window, JView* parent, std::int16_t x, std::int16_t y) {
    auto* view = static_cast<JView*>(JAlloc(sizeof(JView)));
    *view = JView{window, parent, viewClass, JViews().defaultState(JViews().user), x, y, 16, 16, kViewEnabled,
                  nullptr, nullptr, JListeners{}};
    return view;
}

bool Shown(const JView* view) { return (view->flags & kViewShown) != 0; }

bool WindowShown(const JView* view) { return JViews().windowShown(JViews().user, view->window); }

} // namespace

// The view joins the window's roots before its init runs, the reverse of JNewView, where init
// comes first so that childAdded receives a child whose class has already set it up.
JView* JNewRootView(const JViewClass* viewClass, JWindow* window, std::int16_t x, std::int16_t y) {
    JView* view = MakeView(viewClass, window, nullptr, x, y);
    JViews().addRootView(JViews().user, window, view);
    viewClass->init(view);
    return view;
}

JView* JNewView(const JViewClass* viewClass, JView* parent) {
    JView* view = MakeView(viewClass, parent->window, parent, 0, 0);
    viewClass->init(view);
    parent->viewClass->childAdded(parent, view);
    return view;
}

// The disposing bit goes up first, so a listener or class operation that disposes the same view
// again returns at once. Containers also read this bit after calling into a child, to learn
// whether they were disposed meanwhile.
void JDisposeView(JView* view) {
    if (view->flags & kViewDisposing) return;
    view->flags |= kViewDisposing;
    // Must come while the shown bit, window and rectangle are still intact, or the area would not
    // be repainted.
    JInvalidateView(view);
    // JDisposeGroup clears a child's parent before disposing it, so such a child takes this path
    // too, although it was never added as a root.
    if (!view->parent) JViews().removeRootView(JViews().user, view->window, view);
    JViews().forgetView(JViews().user, view);
    // Listeners run before the class's dispose, so they still find the private record in place.
    JNotifyListeners(&view->listeners, view);
    // With a parent, the view's own dispose is not called here; the parent's childRemoved has to
    // do it, as JRemoveGroupChild does.
    if (view->parent)
        view->parent->viewClass->childRemoved(view->parent, view);
    else
        view->viewClass->dispose(view);
    JClearListeners(&view->listeners);
    // Released at the end of the pass: the caller may be one of its operations.
    JTempAdopt(view);
}

// Compares the request, not the resulting size: a 0 by 0 request on a 16 by 16 view still goes
// through.
void JSetViewSize(JView* view, std::int16_t width, std::int16_t height) {
    if (width == view->width && height == view->height) return;
    if (view->parent)
        view->parent->viewClass->childSizeRequest(view->parent, view, width, height);
    else
        view->viewClass->setSize(view, width, height);
}

void JFitView(JView* view) { JSetViewSize(view, 0, 0); }

void JSetViewPosition(JView* view, std::int16_t x, std::int16_t y) {
    if (view->parent)
        view->parent->viewClass->childPositionRequest(view->parent, view, x, y);
    else
        view->viewClass->setPosition(view, x, y);
}

// The bit is set before the invalidation because JInvalidateView ignores a hidden view; JHideView
// invalidates first for the same reason.
void JShowView(JView* view) {
    if (Shown(view)) return;
    view->flags |= kViewShown;
    view->viewClass->show(view);
    JInvalidateView(view);
}

void JHideView(JView* view) {
    if (!Shown(view)) return;
    JInvalidateView(view);
    view->flags &= ~kViewShown;
    view->viewClass->hide(view);
}

// Unlike showing, a change here invalidates nothing; a class that looks different when disabled
// must repaint from its enable and disable operations.
void JEnableView(JView* view) {
    if (view->flags & kViewEnabled) return;
    view->flags |= kViewEnabled;
    view->viewClass->enable(view);
}

void JDisableView(JView* view) {
    if (!(view->flags & kViewEnabled)) return;
    view->flags &= ~kViewEnabled;
    view->viewClass->disable(view);
}

void JSetViewEnabled(JView* view, bool enabled) {
    if (enabled)
        JEnableView(view);
    else
        JDisableView(view);
}

void JSetViewStyle(JView* view, JDrawState* state) { view->viewClass->setStyle(view, state); }

JRect JViewRect(const JView* view) {
    return JRectFromSize(view->x, view->y, view->width, view->height);
}

bool JViewContains(const JView* view, std::int16_t x, std::int16_t y) {
    if ((view->flags & (kViewShown | kViewEnabled)) != (kViewShown | kViewEnabled)) return false;
    // Right and bottom edges are exclusive: at x 10 and width 16, columns 10 to 25 count and 26
    // does not.
    return x >= view->x && x <= view->x + view->width - 1 && y >= view->y && y <= view->y + view->height - 1;
}

// Climbs the parent links, starting with the view itself; a null view is within nothing.
bool JIsViewWithin(const JView* view, const JView* other) {
    for (; view; view = view->parent)
        if (view == other) return true;
    return false;
}

// Tests the view's own bit and the window, not the ancestors, so containers pass hiding on to
// their children.
void JInvalidateView(JView* view) {
    if (!Shown(view) || !WindowShown(view)) return;
    JViews().invalidate(JViews().user, view->window, JViewRect(view));
}

void JInvalidateViewPart(JView* view, JRect rect) {
    if (!Shown(view) || !WindowShown(view)) return;
    JRect part = JIntersectRect(JViewRect(view), rect);
    // An empty intersection stops here, so a part outside the view causes no invalidation.
    if (part.left >= part.right || part.top >= part.bottom) return;
    JViews().invalidate(JViews().user, view->window, part);
}

void JDrawView(JView* view) {
    if (!Shown(view) || !WindowShown(view)) return;
    // The class's draw relies on the window and style being current already.
    JViews().makeCurrent(JViews().user, view->window, view->style);
    view->viewClass->draw(view);
}

void JAddViewListener(JView* view, JListenerFunction function, void* userData) {
    JAddListener(&view->listeners, function, userData);
}

void JRemoveViewListener(JView* view, JListenerFunction function, void* userData) {
    JRemoveListener(&view->listeners, function, userData);
}

void JSetViewProperty(JView* view, std::uintptr_t key, void* value) { JSetProperty(&view->listeners, key, value); }

void* JViewProperty(const JView* view, std::uintptr_t key) { return JProperty(&view->listeners, key); }

bool JHasViewProperty(const JView* view, std::uintptr_t key) { return JHasProperty(&view->listeners, key); }

void* JTakeViewProperty(JView* view, std::uintptr_t key) { return JTakeProperty(&view->listeners, key); }

// Roots are appended on creation, so searching backwards prefers the newest. A hidden or disabled
// root is skipped and one beneath it can take the point. A count of 0 gives null.
JView* JRootViewAt(std::uint16_t count, JView* const* roots, std::int16_t x, std::int16_t y) {
    for (std::uint16_t i = count; i-- > 0;)
        if (JViewContains(roots[i], x, y)) return roots[i];
    return nullptr;
}

void JDrawRootView(JView* root) {
    if (JViews().meetsUpdateRegion(JViews().user, JViewRect(root))) JDrawView(root);
}
