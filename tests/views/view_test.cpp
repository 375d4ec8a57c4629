/*
 * Checks what views have in common whatever their class: size requests, hit testing, invalidation,
 * placement in a box, disposal, properties and ancestry. Trees are built with the fixture's Root
 * and Leaf, and results are read from the views' fields, from the leaves' log and from what the
 * fake window recorded. Views start hidden, so tests that need hits or invalidation show the root
 * first. The disposal tests rely on the pass opened by the fixture: a disposed view leaves its
 * parent at once, but its memory stays until the pass ends.
 */
#include "views/view.h"

#include "views/box_view.h"
#include "views/stack_view.h"
#include "tests/views/view_fixture.h"

namespace {

using View = ViewTest;

// Lives outside the test because the lambda that counts captures nothing.
int sizeRequests = 0;

// A size request travels from the child to its container's childSizeRequest, so a box class with
// that one operation replaced can count them.
TEST_F(View, UnchangedSizeSendsNoRequest) {
    static JViewClass counting;
    counting = JBoxView;
    counting.childSizeRequest = [](JView* box, JView* child, std::int16_t w, std::int16_t h) {
        ++sizeRequests;
        // Passes the request on to the real box, so the leaf still gets its size and the later
        // comparisons have something to compare with.
        JBoxView.childSizeRequest(box, child, w, h);
    };
    sizeRequests = 0;
    JView* box = Root(&counting);
    JView* leaf = JNewView(&LeafClass(), box);
    JSetViewSize(leaf, 30, 20);
    ASSERT_EQ(sizeRequests, 1);
    JSetViewSize(leaf, 30, 20);
    EXPECT_EQ(sizeRequests, 1);
    JSetViewSize(leaf, 0, 20); // 0 asks for the natural size, a change
    EXPECT_EQ(sizeRequests, 2);
    // The leaf's own natural width, filled in for the 0.
    EXPECT_EQ(leaf->width, 16);
}

// The view takes up x and y from 10 to 14: the left and top edges belong to it, 10 + 5 = 15 does
// not. Being shown and being enabled are both needed for a hit.
TEST_F(View, HiddenOrDisabledViewContainsNoPoint) {
    JView* v = Root(&LeafClass(), 10, 10);
    JSetViewSize(v, 5, 5);
    EXPECT_FALSE(JViewContains(v, 12, 12)); // created hidden
    JShowView(v);
    struct {
        std::int16_t x, y;
        bool inside;
    } const points[] = {{10, 10, true}, {14, 14, true}, {15, 12, false}, {12, 15, false}, {9, 12, false}};
    for (auto p : points) EXPECT_EQ(JViewContains(v, p.x, p.y), p.inside) << p.x << "," << p.y;
    JDisableView(v);
    EXPECT_FALSE(JViewContains(v, 12, 12));
    JEnableView(v);
    JHideView(v);
    EXPECT_FALSE(JViewContains(v, 12, 12));
}

// A container has no surface of its own for the pointer. The point (30, 30) is inside the 50 by 50
// box but over no child, and with its one child disabled the box is hit nowhere.
TEST_F(View, ContainerTakesPointOnlyOverChild) {
    JView* box = Root(&JBoxView);
    JSetBoxFrame(box, false);
    JView* leaf = Leaf(box, 10, 10);
    JSetViewSize(box, 50, 50);
    JShowView(box);
    EXPECT_TRUE(JBoxView.hitTest(box, 5, 5));
    EXPECT_FALSE(JBoxView.hitTest(box, 30, 30));
    JDisableView(leaf);
    EXPECT_FALSE(JBoxView.hitTest(box, 5, 5));
}

TEST_F(View, ShowingTreeShowsChildrenAndInvalidatesOnlyShownViews) {
    JView* row = Root(&JStackView);
    JView* a = Leaf(row, 10, 10);
    JFitView(row);
    EXPECT_TRUE(FakeViews().invalidated.empty()); // nothing shown yet
    JShowView(row);
    EXPECT_TRUE(a->flags & kViewShown);
    EXPECT_FALSE(FakeViews().invalidated.empty());
    FakeViews().invalidated.clear();
    // The row itself stays flagged as shown. It is the hidden window that keeps the move from
    // invalidating anything.
    window.shown = false;
    JSetViewPosition(row, 5, 5);
    EXPECT_TRUE(FakeViews().invalidated.empty());
}

// The view covers 10 to 30 both ways and the rectangle 0 to 15, so the overlap 10 to 15 is what
// gets invalidated.
TEST_F(View, PartInvalidationIsTheViewsShareOfTheRectangle) {
    JView* v = Root(&LeafClass(), 10, 10);
    JSetViewSize(v, 20, 20);
    JInvalidateViewPart(v, JRectFromLTRB(0, 0, 15, 15)); // hidden: nothing
    EXPECT_TRUE(FakeViews().invalidated.empty());
    JShowView(v);
    // Showing the view may itself have invalidated something, so the list is emptied before the
    // call under test.
    FakeViews().invalidated.clear();
    JInvalidateViewPart(v, JRectFromLTRB(0, 0, 15, 15));
    ASSERT_EQ(FakeViews().invalidated.size(), 1u);
    const JRect part = FakeViews().invalidated[0];
    EXPECT_EQ(part.left, 10);
    EXPECT_EQ(part.top, 10);
    EXPECT_EQ(part.right, 15);
    EXPECT_EQ(part.bottom, 15);
}

// A new child goes to the top left corner of the content, with no position having been asked for:
// (22, 32) inside the frame, (20, 30) without one.
TEST_F(View, BoxChildLandsInsideFrame) {
    struct {
        bool framed;
        std::int16_t x, y;
    } const cases[] = {{true, 20 + 2, 30 + 2}, {false, 20, 30}};
    for (auto c : cases) {
        JView* box = Root(&JBoxView, 20, 30);
        JSetBoxFrame(box, c.framed);
        JView* leaf = JNewView(&LeafClass(), box);
        EXPECT_EQ(leaf->x, c.x);
        EXPECT_EQ(leaf->y, c.y);
        // Each case starts with a box of its own.
        JDisposeView(box);
    }
}

// What is set on a child is an offset within the box's content, whereas x and y hold the resulting
// window coordinates. The offset is remembered: when the frame goes or the box moves, the leaf is
// placed again from it, at 20 + 5 and then 100 + 5. Fitting counts the offset too, so the width is
// 2 + 5 + 10 + 2 = 19.
TEST_F(View, BoxPlacesByOffsetsAndFollowsItsFrameAndPosition) {
    JView* box = Root(&JBoxView, 20, 30);
    JView* leaf = Leaf(box, 10, 10);
    JSetViewPosition(leaf, 5, JKeepCoordinate);
    EXPECT_EQ(leaf->x, 20 + 2 + 5);
    EXPECT_EQ(leaf->y, 30 + 2);
    JFitView(box);
    EXPECT_EQ(box->width, 2 + 5 + 10 + 2);
    EXPECT_EQ(box->height, 2 + 10 + 2);
    JSetBoxFrame(box, false);
    EXPECT_EQ(leaf->x, 20 + 5);
    JSetViewPosition(box, 100, 200);
    EXPECT_EQ(leaf->x, 100 + 5);
    EXPECT_EQ(leaf->y, 200);
}

// Reads the width after disposing on purpose: a handler may go on using its own view until it
// returns.
void DisposeSelf(JView* v, std::uint16_t, std::int16_t, std::int16_t) {
    JDisposeView(v);
    LeafLog().push_back("disposed, width " + std::to_string(v->width));
}

// The row is fitted to the 12 by 10 leaf, so (5, 5) hits it. The release disposes of the leaf
// while the row is still handling the event. The row must then have dropped it from the child
// count and from both references, and closed its clip.
TEST_F(View, DisposedInsideOwnMouseUpStaysReadableUntilPassEnds) {
    static JViewClass selfDisposing;
    selfDisposing = LeafClass();
    selfDisposing.mouseUp = DisposeSelf;
    JView* row = Root(&JStackView);
    JView* leaf = JNewView(&selfDisposing, row);
    leaf->userData = const_cast<char*>("leaf");
    JSetViewSize(leaf, 12, 10);
    JFitView(row);
    JShowView(row);
    JStackView.mouseDown(row, 16, 5, 5);
    JStackView.mouseUp(row, 16, 5, 5);
    EXPECT_EQ(LeafLog().back(), "disposed, width 12");
    EXPECT_EQ(leaf->width, 12); // still readable: released with the pass
    EXPECT_TRUE(leaf->flags & kViewDisposing);
    EXPECT_EQ(JStackOf(row)->group.childCount, 0);
    EXPECT_EQ(JStackOf(row)->group.hoverChild, nullptr);
    EXPECT_EQ(JStackOf(row)->group.trackedChild, nullptr);
    EXPECT_EQ(FakeViews().openClips, 0);
    // Has to come before EndPass, as the leaf may not be touched once its memory is released.
    JDisposeView(leaf); // a second disposal does nothing
    EndPass();
    JStackView.mouseMoved(row, 5, 5); // the group no longer knows the child
    EXPECT_EQ(FakeViews().events.back(), "window moved 5 5");
}

// Called with the view and the pointer given at registration. The view is already flagged as
// disposing when its listeners run.
void CountDisposal(void* view, void* count) {
    ++*static_cast<int*>(count);
    EXPECT_TRUE(static_cast<JView*>(view)->flags & kViewDisposing);
}

// Disposing the column reaches the row and, through it, the leaf. One shared counter ends at 2, so
// each listener ran once.
TEST_F(View, DisposingContainerDisposesDescendantsAndNotifiesOnce) {
    JView* column = Root(&JStackView);
    JView* row = JNewView(&JStackView, column);
    JView* leaf = Leaf(row, 5, 5);
    int notified = 0;
    JAddViewListener(leaf, CountDisposal, &notified);
    JAddViewListener(row, CountDisposal, &notified);
    JDisposeView(column);
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(window.roots.empty());
    // The leaf may still be read here because the pass has not ended.
    EXPECT_EQ(leaf->parent, nullptr);
}

// Never called: its address serves as a property key.
void Noop(JView*) {}

// Setting a key that is already there replaces the value instead of adding a second one. Taking
// returns the value and removes it, which is why the second take gives null.
TEST_F(View, PropertiesReplaceByKey) {
    JView* v = Root(&LeafClass());
    auto key = reinterpret_cast<std::uintptr_t>(&Noop);
    int one = 1, two = 2;
    EXPECT_FALSE(JHasViewProperty(v, key));
    JSetViewProperty(v, key, &one);
    JSetViewProperty(v, key, &two);
    EXPECT_EQ(JViewProperty(v, key), &two);
    EXPECT_EQ(JTakeViewProperty(v, key), &two);
    EXPECT_EQ(JTakeViewProperty(v, key), nullptr);
}

// A view counts as within itself, and the relation goes upwards only: the column is not within its
// leaf.
TEST_F(View, IsViewWithinWalksParents) {
    JView* column = Root(&JStackView);
    JView* row = JNewView(&JStackView, column);
    JView* leaf = Leaf(row, 5, 5);
    EXPECT_TRUE(JIsViewWithin(leaf, column));
    EXPECT_TRUE(JIsViewWithin(row, row));
    EXPECT_FALSE(JIsViewWithin(column, leaf));
}

} // namespace
