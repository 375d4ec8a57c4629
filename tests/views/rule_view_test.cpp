/*
 * Runs rule views against the fake view seam, from sizing through invalidation to drawing. The
 * fixture makes root views, and FakeViews() records the areas invalidated and the lines drawn, so
 * a test clears those lists just before the calls it wants to count. Line placement is also
 * checked directly through JRuleLines, without a view.
 */
#include "views/rule_view.h"

#include "views/stack_view.h"
#include "tests/views/view_fixture.h"

namespace {

using RuleView = ViewTest;

// EXPECT_TRUE on this result can't print the rectangles, which is why some checks stream
// coordinates themselves.
bool Same(JRect a, JRect b) { return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right; }

TEST_F(RuleView, TakesThreePixelsForSingleAndFiveForDoubleWhenAskedForZero) {
    JView* rule = Root(&JRuleView, 10, 20);
    EXPECT_EQ(JRuleStyleOf(rule), JRuleStyle::Single);
    EXPECT_EQ(rule->width, 3);
    EXPECT_EQ(rule->height, 3);
    JSetViewSize(rule, 40, 0);
    EXPECT_EQ(rule->width, 40);
    EXPECT_EQ(rule->height, 3);
    JSetRuleStyle(rule, JRuleStyle::Double);
    EXPECT_EQ(rule->height, 3); // the style waits for the next layout
    JSetViewSize(rule, 40, 0);
    EXPECT_EQ(rule->height, 5);
}

// A view at x 10, y 20 of 40 by 3 covers {20, 10, 23, 50}: top, left, bottom, right, with the last
// two exclusive. A change reports the old area first, then the new one; asking for the current
// position reports nothing.
TEST_F(RuleView, InvalidatesOldAndNewAreasOnlyOnAChange) {
    JView* rule = Root(&JRuleView, 10, 20);
    JSetViewSize(rule, 40, 0);
    JShowView(rule);
    FakeViews().invalidated.clear();
    JSetViewPosition(rule, 10, 20);
    EXPECT_TRUE(FakeViews().invalidated.empty());
    JSetViewPosition(rule, 12, 30);
    ASSERT_EQ(FakeViews().invalidated.size(), 2u);
    EXPECT_TRUE(Same(FakeViews().invalidated[0], JRect{20, 10, 23, 50}));
    EXPECT_TRUE(Same(FakeViews().invalidated[1], JRect{30, 12, 33, 52}));
    FakeViews().invalidated.clear();
    JSetViewSize(rule, 20, 3);
    ASSERT_EQ(FakeViews().invalidated.size(), 2u);
    EXPECT_TRUE(Same(FakeViews().invalidated[1], JRect{30, 12, 33, 32}));
}

// Lines as one-pixel rectangles: x from left + 1 to right - 1 inclusive.
TEST_F(RuleView, LinesRunAlongTheLongerSideThroughTheMiddle) {
    // The middle is rounded down: for top 20 and bottom 25 it is 22. A double rule leaves that
    // line empty and draws on either side, at 21 and 23.
    struct Case {
        JRect view;
        JRuleStyle style;
        int count;
        JRect first, second;
    } const cases[] = {
        {{20, 10, 25, 50}, JRuleStyle::Single, 1, {22, 11, 23, 50}, {}},
        {{20, 10, 25, 50}, JRuleStyle::Double, 2, {21, 11, 22, 50}, {23, 11, 24, 50}},
        {{20, 10, 60, 13}, JRuleStyle::Single, 1, {21, 11, 60, 12}, {}},
        {{20, 10, 60, 15}, JRuleStyle::Double, 2, {21, 11, 60, 12}, {21, 13, 60, 14}},
        {{0, 0, 4, 4}, JRuleStyle::Single, 1, {1, 2, 4, 3}, {}}, // square: vertical
    };
    for (const Case& c : cases) {
        JRect lines[2];
        ASSERT_EQ(JRuleLines(c.view, c.style, lines), c.count);
        EXPECT_TRUE(Same(lines[0], c.first)) << lines[0].top << " " << lines[0].left;
        // A single rule has no second line to compare, so lines[1] is read only for a count of 2.
        if (c.count == 2) {
            EXPECT_TRUE(Same(lines[1], c.second)) << lines[1].top << " " << lines[1].left;
        }
    }
}

TEST_F(RuleView, DrawsItsLinesInAColumn) {
    JView* column = Root(&JStackView, 0, 0);
    JSetStackOrientation(column, JStackOrientation::Column);
    JSetStackFrame(column, false);
    JView* rule = JNewView(&JRuleView, column);
    JSetRuleStyle(rule, JRuleStyle::Double);
    // The style must be set before this call, because a height of 0 is resolved with the current
    // style: here 5, which puts the lines at 1 and 3.
    JSetViewSize(rule, 30, 0);
    JFitView(column);
    JShowView(column);
    FakeViews().painting = true;
    FakeViews().frames.clear();
    JDrawRootView(column);
    ASSERT_EQ(FakeViews().frames.size(), 2u);
    EXPECT_TRUE(Same(FakeViews().frames[0], JRect{1, 1, 2, 30}));
    EXPECT_TRUE(Same(FakeViews().frames[1], JRect{3, 1, 4, 30}));
    JDisposeView(column);
}

} // namespace
