/*
 * Checks how a container passes mouse and key events on to its children, and what is left for the
 * window. The tests call the box's operations directly, as a window would, then compare the
 * leaves' log, the window's events and the two references kept in the group: hoverChild, the child
 * under the pointer, and trackedChild, the child that holds a press. Much of the effort goes into
 * handlers that dispose of views during the call, after which neither reference may still point at
 * the disposed view. Each call into a child is bracketed by a clip, and the fixture checks after
 * every test that none is left open.
 */
#include "views/view_group.h"

#include "platform/input/key_event.h"
#include "tests/views/view_fixture.h"
#include "views/box_view.h"

namespace {

constexpr JKeyEvent kKeyA{'a', 'a', 0};

using Strings = std::vector<std::string>;

// An unframed 100 by 50 box at the origin with a at x 0-19 and b at 50-69.
class ViewEvents : public ViewTest {
protected:
    // The box has no frame, so its content starts at the window's origin and the children's
    // offsets are also their window coordinates. It is shown last, and the children are shown
    // along with it.
    void SetUp() override {
        ViewTest::SetUp();
        box = Root(&JBoxView);
        JSetBoxFrame(box, false);
        a = Leaf(box, 20, 20, "a");
        b = Leaf(box, 20, 20, "b");
        JSetViewPosition(b, 50, 0);
        JSetViewSize(box, 100, 50);
        JShowView(box);
        group = JViewGroupOf(box);
    }
    // The check runs before the base class's TearDown, while the fake's state is still that of the
    // test.
    void TearDown() override {
        EXPECT_EQ(FakeViews().openClips, 0); // every clip bracket closed
        ViewTest::TearDown();
    }
    JView* box = nullptr;
    JView* a = nullptr;
    JView* b = nullptr;
    JViewGroup* group = nullptr;
};

// From the press to the release a receives each move, even outside the box and over b, and b hears
// nothing. Hover is worked out again only after a has had its release, which is why "a left" and
// "b entered" come last.
TEST_F(ViewEvents, PressedChildKeepsMovesAndReleaseThenHoverFollows) {
    JBoxView.mouseMoved(box, 5, 5);
    JBoxView.mouseDown(box, 16, 5, 5);
    JBoxView.mouseMoved(box, 200, 5); // outside the box
    JBoxView.mouseMoved(box, 55, 5); // over b: still a's
    JBoxView.mouseUp(box, 16, 55, 5);
    EXPECT_EQ(LeafLog(), (Strings{"a entered", "a moved 5 5", "a down 16 5 5", "a moved 200 5", "a moved 55 5",
                                  "a up 16 55 5", "a left", "b entered"}));
    EXPECT_EQ(group->hoverChild, b);
    EXPECT_EQ(group->trackedChild, nullptr);
    EXPECT_TRUE(FakeViews().events.empty());
}

// The point (30, 30) is below both children, which end at y 19, and between them.
TEST_F(ViewEvents, PressOnNoChildGoesToWindowWithItsMovesAndRelease) {
    JBoxView.mouseDown(box, 16, 30, 30);
    JBoxView.mouseMoved(box, 31, 30);
    JBoxView.mouseUp(box, 16, 31, 30);
    EXPECT_EQ(FakeViews().events, (Strings{"window down 16 30 30", "window moved 31 30", "window up 16 31 30"}));
    EXPECT_TRUE(LeafLog().empty());
}

// c covers x 10 to 29, so x 15 lies in both a and c and the child added later wins. At x 5 there
// is just a.
TEST_F(ViewEvents, LaterOfOverlappingChildrenHovers) {
    JView* c = Leaf(box, 20, 20, "c");
    JSetViewPosition(c, 10, 0); // over the right half of a
    JShowView(c);
    JBoxView.mouseMoved(box, 15, 5);
    EXPECT_EQ(group->hoverChild, c);
    JBoxView.mouseMoved(box, 5, 5);
    EXPECT_EQ(group->hoverChild, a);
}

// A child that cannot be hit counts as empty space: the same point over a now sends everything to
// the window.
TEST_F(ViewEvents, DisabledOrHiddenChildNeverHoversNorTakesPressOrKey) {
    struct {
        const char* name;
        void (*make)(JView*);
    } const cases[] = {{"disabled", JDisableView}, {"hidden", JHideView}};
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.make(a);
        FakeViews().events.clear();
        JBoxView.mouseMoved(box, 5, 5);
        JBoxView.mouseDown(box, 16, 5, 5);
        JBoxView.mouseUp(box, 16, 5, 5);
        JBoxView.keyDown(box, kKeyA, 5, 5);
        EXPECT_EQ(group->hoverChild, nullptr);
        EXPECT_EQ(FakeViews().events,
                  (Strings{"window moved 5 5", "window down 16 5 5", "window up 16 5 5", "key down 0 a 5 5"}));
        // Undoes both changes, whichever was made, so that the next case starts with a usable
        // child.
        JEnableView(a);
        JShowView(a);
    }
    EXPECT_TRUE(LeafLog().empty());
}

// The key first goes to a, the hovered child, whose class leaves keyDown at its default, and that
// passes it on. The list holds the key alone because the move before it was taken by a.
TEST_F(ViewEvents, KeyOverChildWithDefaultKeyDownReachesWindow) {
    JBoxView.mouseMoved(box, 5, 5);
    ASSERT_EQ(group->hoverChild, a);
    JBoxView.keyDown(box, kKeyA, 5, 5);
    EXPECT_EQ(FakeViews().events, (Strings{"key down 0 a 5 5"}));
}

// The frame takes 2 pixels on each side of the 100 by 50 box, leaving 2 to 98 and 2 to 48. It also
// shifts a by 2, and the point (10, 10) is still over it.
TEST_F(ViewEvents, CallsIntoChildrenAreClippedToContent) {
    JSetBoxFrame(box, true);
    FakeViews().clips.clear();
    JBoxView.mouseMoved(box, 10, 10);
    // Stops here if no clip was set, since back() must not be called on an empty list.
    ASSERT_FALSE(FakeViews().clips.empty());
    JRect clip = FakeViews().clips.back();
    EXPECT_EQ(clip.left, 2);
    EXPECT_EQ(clip.top, 2);
    EXPECT_EQ(clip.right, 98);
    EXPECT_EQ(clip.bottom, 48);
}

void DisposeOnUp(JView* v, std::uint16_t, std::int16_t, std::int16_t) { JDisposeView(v); }

// c covers y 25 to 44, so the press at y 30 makes it the tracked child, and its release handler
// disposes of it while the box is still in the middle of the call. Its memory goes with EndPass.
// Only then is d put in the same place, so a reference left over from c would stop d from being
// hovered properly.
TEST_F(ViewEvents, HoverChildDisposedInItsMouseUpIsForgotten) {
    // Static, so the class outlasts any view still pointing at it when the body ends. It is
    // assigned afresh below because a static keeps its changes.
    static JViewClass disposing;
    disposing = LeafClass();
    disposing.mouseUp = DisposeOnUp;
    JView* c = JNewView(&disposing, box);
    c->userData = const_cast<char*>("c");
    JSetViewSize(c, 20, 20);
    JSetViewPosition(c, 0, 25);
    JShowView(c);
    JBoxView.mouseDown(box, 16, 5, 30);
    ASSERT_EQ(group->trackedChild, c);
    JBoxView.mouseUp(box, 16, 5, 30);
    EXPECT_EQ(group->hoverChild, nullptr);
    EXPECT_EQ(group->trackedChild, nullptr);
    EndPass();
    JView* d = Leaf(box, 20, 20, "d"); // a new child where c was
    JSetViewPosition(d, 0, 25);
    JShowView(d);
    JBoxView.mouseMoved(box, 5, 30);
    EXPECT_EQ(group->hoverChild, d);
}

void DisposeParentOnUp(JView* v, std::uint16_t, std::int16_t, std::int16_t) { JDisposeView(v->parent); }

// The inner box has its default frame, which puts c at (2, 32), under the press at (5, 35). On
// release c disposes of the inner box while that box's own mouseUp is still running. The inner
// bracket can then only be released, whereas the outer box lives on and closes its own as usual.
// The two children left are a and b.
TEST_F(ViewEvents, ContainerDisposedInChildsMouseUpReleasesItsClipUnrestored) {
    static JViewClass disposingParent;
    disposingParent = LeafClass();
    disposingParent.mouseUp = DisposeParentOnUp;
    JView* inner = JNewView(&JBoxView, box);
    JView* c = JNewView(&disposingParent, inner);
    c->userData = const_cast<char*>("c");
    JSetViewSize(c, 10, 10);
    JFitView(inner);
    JSetViewPosition(inner, 0, 30);
    JShowView(inner);
    JBoxView.mouseDown(box, 16, 5, 35);
    ASSERT_EQ(JViewGroupOf(inner)->trackedChild, c);
    JBoxView.mouseUp(box, 16, 5, 35);
    EXPECT_EQ(FakeViews().releasedClips, 1); // the inner box's bracket only
    EXPECT_EQ(group->trackedChild, nullptr); // the outer box forgot the inner one
    EXPECT_EQ(group->hoverChild, nullptr);
    EXPECT_EQ(group->childCount, 2);
}

// Hover and press are separate: leaving the box clears the first and keeps the second, so a still
// gets its release at (-3, -3). It is not told a second time that the pointer left.
TEST_F(ViewEvents, LeavingDuringPressLeavesChildButKeepsPress) {
    JBoxView.mouseDown(box, 16, 5, 5);
    JBoxView.mouseLeft(box);
    EXPECT_EQ(group->hoverChild, nullptr);
    EXPECT_EQ(group->trackedChild, a);
    JBoxView.mouseUp(box, 16, -3, -3);
    EXPECT_EQ(LeafLog(), (Strings{"a entered", "a down 16 5 5", "a left", "a up 16 -3 -3"}));
    JDisposeView(a); // no group reference is left behind
    EXPECT_EQ(group->trackedChild, nullptr);
}

// A release that carries a further bit does not end the press. The pointer is over b by then, yet
// a stays both tracked and hovered.
TEST_F(ViewEvents, ButtonBitsAboveKeepThePress) {
    JBoxView.mouseDown(box, 16, 5, 5);
    JBoxView.mouseUp(box, 16 | 128, 55, 5);
    EXPECT_EQ(group->trackedChild, a);
    EXPECT_EQ(group->hoverChild, a);
}

// While b has the focus, moving over a hovers nothing, as if a were not there.
TEST_F(ViewEvents, FocusViewRestrictsHover) {
    FakeViews().focus = b;
    JBoxView.mouseMoved(box, 5, 5);
    EXPECT_EQ(group->hoverChild, nullptr);
    JBoxView.mouseMoved(box, 55, 5);
    EXPECT_EQ(group->hoverChild, b);
}

// Positions are kept in window coordinates, so moving the inner box moves its leaf to y 30, and
// events pass through both containers without being translated: the leaf sees the same 5 35.
TEST_F(ViewEvents, NestedContainersRouteToInnermostView) {
    JView* inner = JNewView(&JBoxView, box);
    JSetBoxFrame(inner, false);
    JView* leaf = Leaf(inner, 10, 10, "inner");
    JFitView(inner);
    JSetViewPosition(inner, 0, 30);
    JShowView(inner);
    EXPECT_EQ(leaf->y, 30);
    JBoxView.mouseMoved(box, 5, 35);
    JBoxView.mouseDown(box, 16, 5, 35);
    EXPECT_EQ(LeafLog(), (Strings{"inner entered", "inner moved 5 35", "inner down 16 5 35"}));
}

} // namespace

namespace {

// A direct send bypasses the group, so no "entered" comes before the move.
TEST_F(ViewEvents, SendingAMoveReachesTheViewAndANullViewIsNothing) {
    JSendMouseMoved(a, 3, 4);
    JSendMouseMoved(nullptr, 3, 4);
    EXPECT_EQ(LeafLog(), (Strings{"a moved 3 4"}));
}

} // namespace
