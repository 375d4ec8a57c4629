/*
 * Checks which views a paint pass draws and which root a point in the window belongs to. The fake
 * window records frames, clips and the update region, so the tests set the region, draw the root,
 * and then compare those records with coordinates worked out from the layout.
 */
#include "views/stack_view.h"

#include "tests/views/view_fixture.h"

namespace {

using ViewDrawing = ViewTest;

std::vector<std::string> drawnViews;

TEST_F(ViewDrawing, PaintPassDrawsFrameAndOnlyChildrenMeetingUpdateRegion) {
    // Static, so that the class is still there when the fixture disposes of the views after the
    // test body has returned. It is filled by assignment because an initializer would run once.
    static JViewClass drawing;
    drawing = LeafClass();
    drawing.draw = [](JView* v) { drawnViews.push_back(static_cast<const char*>(v->userData)); };
    drawnViews.clear();
    JView* column = Root(&JStackView, 5, 5);
    JSetStackOrientation(column, JStackOrientation::Column);
    for (const char* name : {"top", "bottom"}) {
        JView* leaf = JNewView(&drawing, column);
        leaf->userData = const_cast<char*>(name);
        JSetViewSize(leaf, 30, 10);
    }
    JFitView(column); // 34 by 26 at (5, 5); the children at y 7 and 19
    JShowView(column);

    // Laying out and showing come first, so clips recorded by them are dropped before the pass
    // under test.
    FakeViews().clips.clear();
    FakeViews().painting = true;
    FakeViews().updateRegion = {0, 0, 12, 100}; // meets the top child only
    JDrawRootView(column);
    EXPECT_EQ(drawnViews, (std::vector<std::string>{"top"}));
    ASSERT_EQ(FakeViews().frames.size(), 1u);
    EXPECT_EQ(FakeViews().frames[0].right, 5 + 34);
    EXPECT_EQ(FakeViews().frames[0].bottom, 5 + 26);
    ASSERT_EQ(FakeViews().clips.size(), 1u);
    // The clip is the column's content: its left edge at 5 moved in by the frame's 2 pixels.
    EXPECT_EQ(FakeViews().clips[0].left, 7);
    EXPECT_EQ(FakeViews().clips[0].bottom, 5 + 26 - 2);
    EXPECT_EQ(FakeViews().openClips, 0);

    JHideView(column);
    drawnViews.clear();
    JDrawRootView(column);
    EXPECT_TRUE(drawnViews.empty());
}

TEST_F(ViewDrawing, WindowHitTestTakesLastRootContainingPoint) {
    JView* under = Root(&LeafClass(), 0, 0);
    JView* over = Root(&LeafClass(), 8, 8);
    JShowView(under);
    JShowView(over);
    JView* roots[] = {under, over};
    // The point lies in both roots, and the one created later wins because it comes later in the
    // array.
    EXPECT_EQ(JRootViewAt(2, roots, 10, 10), over);
    EXPECT_EQ(JRootViewAt(2, roots, 2, 2), under);
    EXPECT_EQ(JRootViewAt(2, roots, 30, 30), nullptr);
    EXPECT_EQ(window.roots, (std::vector<JView*>{under, over}));
}

} // namespace
