// The containers' shared part: drawing, show and hide, hit testing, and the
// routing of mouse and key events to the children.
#include "views/view_group.h"

#include "core/memory.h"
#include "core/pointer_array.h"
#include "views/view_seam.h"

namespace {

const JViewSeam& Seam() { return JViews(); }

// Every call into a child is made with the clip narrowed to the content. The
// bracket keeps the container itself: a child may dispose it (and with it the
// group) during the call.
struct ClipBracket {
    JView* owner;
    JClipSave* saved;
};

ClipBracket OpenClip(const JViewGroup* group) {
    return {group->owner, Seam().narrowClip(Seam().user, group->contentRect)};
}

bool Disposed(const ClipBracket& bracket) { return (bracket.owner->flags & kViewDisposing) != 0; }

// A container disposed during the call does not touch its clip again.
void CloseClip(const ClipBracket& bracket) {
    if (Disposed(bracket))
        Seam().releaseClip(Seam().user, bracket.saved);
    else
        Seam().restoreClip(Seam().user, bracket.saved);
}

// The group stays in a child's listener list while either reference holds it,
// so that disposing the child clears both.
void Refer(JViewGroup* group, JView* child) {
    if (child && child != group->hoverChild && child != group->trackedChild)
        JAddViewListener(child, JGroupForgetChild, group);
}
void Unrefer(JViewGroup* group, JView* child) {
    if (child && child != group->hoverChild && child != group->trackedChild)
        JRemoveViewListener(child, JGroupForgetChild, group);
}

// Sets the hover or the tracked child.
void Assign(JViewGroup* group, JView* JViewGroup::*field, JView* child) {
    JView* old = group->*field;
    group->*field = nullptr;
    Unrefer(group, old);
    Refer(group, child);
    group->*field = child;
}
void SetHover(JViewGroup* group, JView* child) { Assign(group, &JViewGroup::hoverChild, child); }
void SetTracked(JViewGroup* group, JView* child) { Assign(group, &JViewGroup::trackedChild, child); }

JViewGroup* GroupOf(JView* container) { return JViewGroupOf(container); }

void GroupMouseLeft(JView* v) { JGroupMouseLeft(GroupOf(v)); }
void GroupMouseDown(JView* v, std::uint16_t b, std::int16_t x, std::int16_t y) { JGroupMouseDown(GroupOf(v), b, x, y); }
void GroupMouseMoved(JView* v, std::int16_t x, std::int16_t y) { JGroupMouseMoved(GroupOf(v), x, y); }
void GroupMouseUp(JView* v, std::uint16_t b, std::int16_t x, std::int16_t y) { JGroupMouseUp(GroupOf(v), b, x, y); }
void GroupKeyDown(JView* v, const JKeyEvent& e, std::int16_t x, std::int16_t y) {
    JGroupKeyDown(GroupOf(v), e, x, y);
}

std::span<JView* const> GroupChildren(JView* v) {
    JViewGroup* g = GroupOf(v);
    return {g->children, g->childCount};
}

// Only where the point lies in the container and one of its children takes it.
bool GroupHitTest(JView* v, std::int16_t x, std::int16_t y) {
    JRect r = JViewRect(v);
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
    return JGroupChildAt(GroupOf(v), x, y) != nullptr;
}

// Showing and hiding pass on to every child.
void ForEachChildClipped(JView* v, void (*apply)(JView*)) {
    JViewGroup* g = GroupOf(v);
    ClipBracket bracket = OpenClip(g);
    for (std::uint16_t i = 0; i < g->childCount; ++i) apply(g->children[i]);
    CloseClip(bracket);
}
void GroupShow(JView* v) { ForEachChildClipped(v, JShowView); }
void GroupHide(JView* v) { ForEachChildClipped(v, JHideView); }

} // namespace

JViewGroup* JViewGroupOf(const JView* container) { return static_cast<JViewGroup*>(container->privateData); }

void JMakeViewCurrent(JView* view) { Seam().makeCurrent(Seam().user, view->window, view->style); }

void JSendMouseMoved(JView* view, std::int16_t x, std::int16_t y) {
    if (!view) return;
    JMakeViewCurrent(view);
    view->viewClass->mouseMoved(view, x, y);
}

void JSendMouseEntered(JView* view) {
    if (!view) return;
    JMakeViewCurrent(view);
    view->viewClass->mouseEntered(view);
}

void JSendMouseLeft(JView* view) {
    if (!view) return;
    JMakeViewCurrent(view);
    view->viewClass->mouseLeft(view);
}

JView* JGroupChildAt(const JViewGroup* group, std::int16_t x, std::int16_t y) {
    for (std::uint16_t i = group->childCount; i-- > 0;)
        if (JViewContains(group->children[i], x, y)) return group->children[i];
    return nullptr;
}

void JGroupUpdateHover(JViewGroup* group, std::int16_t x, std::int16_t y) {
    ClipBracket bracket = OpenClip(group);
    if (!group->trackedChild) {
        JView* candidate = JGroupChildAt(group, x, y);
        JView* focus = Seam().focusView(Seam().user);
        if (focus && candidate && !JIsViewWithin(focus, candidate)) candidate = nullptr;
        if (candidate != group->hoverChild) {
            JView* old = group->hoverChild;
            SetHover(group, nullptr);
            if (old) old->viewClass->mouseLeft(old);
            if (!Disposed(bracket)) {
                SetHover(group, candidate);
                if (candidate) candidate->viewClass->mouseEntered(candidate);
            }
        }
    }
    CloseClip(bracket);
}

void JGroupForgetChild(void* child, void* groupWord) {
    auto* group = static_cast<JViewGroup*>(groupWord);
    if (child == group->hoverChild) group->hoverChild = nullptr;
    if (child == group->trackedChild) group->trackedChild = nullptr;
}

void JGroupMouseDown(JViewGroup* group, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    JGroupUpdateHover(group, x, y);
    SetTracked(group, group->hoverChild);
    if (JView* child = group->trackedChild) {
        ClipBracket bracket = OpenClip(group);
        child->viewClass->mouseDown(child, buttons, x, y);
        CloseClip(bracket);
    } else {
        Seam().windowMouseDown(Seam().user, group->owner->window, buttons, x, y);
    }
}

void JGroupMouseMoved(JViewGroup* group, std::int16_t x, std::int16_t y) {
    JView* target = group->trackedChild;
    if (!target) {
        JGroupUpdateHover(group, x, y);
        target = group->hoverChild;
    }
    if (target) {
        ClipBracket bracket = OpenClip(group);
        target->viewClass->mouseMoved(target, x, y);
        CloseClip(bracket);
    } else {
        Seam().windowMouseMoved(Seam().user, group->owner->window, x, y);
    }
}

// Buttons with any of these bits keep the press with the child.
constexpr std::uint16_t kKeepPressBits = 128 | 256 | 512;

void JGroupMouseUp(JViewGroup* group, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    JView* child = group->trackedChild;
    if (!child) {
        Seam().windowMouseUp(Seam().user, group->owner->window, buttons, x, y);
        return;
    }
    ClipBracket bracket = OpenClip(group);
    child->viewClass->mouseUp(child, buttons, x, y);
    if (Disposed(bracket)) {
        CloseClip(bracket); // released, not restored; the group is gone
        return;
    }
    if (!(buttons & kKeepPressBits)) SetTracked(group, nullptr);
    CloseClip(bracket);
    JGroupUpdateHover(group, x, y);
}

void JGroupKeyDown(JViewGroup* group, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    JView* child = group->hoverChild;
    if (!child) {
        Seam().postKeyDown(Seam().user, false, event, x, y);
        return;
    }
    ClipBracket bracket = OpenClip(group);
    child->viewClass->keyDown(child, event, x, y);
    CloseClip(bracket);
}

void JGroupMouseLeft(JViewGroup* group) {
    // A point outside every child of a window's content.
    JGroupUpdateHover(group, -10, -10);
    if (JView* child = group->hoverChild) {
        // A child holds the press: it keeps it, but is no longer under the mouse.
        SetHover(group, nullptr);
        child->viewClass->mouseLeft(child);
    }
}

void JSetGroupOperations(JViewClass* viewClass) {
    viewClass->children = GroupChildren;
    viewClass->hitTest = GroupHitTest;
    viewClass->mouseLeft = GroupMouseLeft;
    viewClass->mouseDown = GroupMouseDown;
    viewClass->mouseMoved = GroupMouseMoved;
    viewClass->mouseUp = GroupMouseUp;
    viewClass->keyDown = GroupKeyDown;
    viewClass->show = GroupShow;
    viewClass->hide = GroupHide;
}

void JDrawGroup(JView* container, bool framed) {
    JViewGroup* g = GroupOf(container);
    if (framed) Seam().frameRect(Seam().user, JViewRect(container));
    ClipBracket bracket = OpenClip(g);
    for (std::uint16_t i = 0; i < g->childCount && !Disposed(bracket); ++i) {
        JView* child = g->children[i];
        if (Seam().meetsUpdateRegion(Seam().user, JViewRect(child))) JDrawView(child);
    }
    CloseClip(bracket);
}

void JResetGroupContent(JView* container, bool framed) {
    auto inset = static_cast<std::int16_t>(framed ? -2 : 0);
    GroupOf(container)->contentRect = JGrowRect(JViewRect(container), inset, inset);
}

void JDisposeGroup(JView* container) {
    JViewGroup* group = GroupOf(container);
    while (group->childCount) {
        JView* child = group->children[0];
        JPtrRemoveAt(&group->childCount, &group->children, 0);
        child->parent = nullptr;
        JDisposeView(child);
    }
    // Like the view record, readable until the pass ends: the container may be
    // disposed from inside a call it made into a child.
    JTempAdopt(container->privateData);
    container->privateData = nullptr;
}

void JRemoveGroupChild(JViewGroup* group, JView* child) {
    JPtrRemove(&group->childCount, &group->children, child);
    child->parent = nullptr;
    child->viewClass->dispose(child);
}
