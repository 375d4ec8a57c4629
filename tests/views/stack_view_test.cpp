/*
 * Checks how a stack view sizes itself and places its children, using fake leaf views of known
 * size. JFitView gives the stack its natural size; JSetViewSize gives it another one, and the
 * children are then laid out inside that. By default the frame takes 2 pixels on each side and
 * neighbours are 2 apart, which is where most of the small constants in the expected values come
 * from. Changing a child's size does not resize the stack until it is fitted again.
 */
#include "views/stack_view.h"

#include "tests/views/view_fixture.h"

namespace {

using StackView = ViewTest;

struct RowCase {
    const char* name;
    bool spread;
    bool packed;
    std::int16_t first, second; // offsets from the stack's x
};

// Two 20-pixel children in a 100-pixel row: natural width 46, 54 to hand out.
constexpr RowCase rowCases[] = {
    {"defaults: equal gaps of 18 at the ends and between", true, false, 2 + 18, 2 + 18 + 20 + 2 + 18},
    {"spread 0: justified to both ends", false, false, 2, 78},
    {"packed: together at the start", true, true, 2, 24},
    {"packed with spread 0: the last still at the end", false, true, 2, 78},
};

// Natural width is 20 + 20 + 2 between + 4 for the frame = 46. With spread, the extra 54 splits
// into three gaps of 18, so the children start at 20 and 60 from the stack's x. Without spread,
// the last child ends at the frame: 100 - 2 - 20 = 78.
TEST_F(StackView, RowHandsOutExtraSpaceBySpreadAndPacked) {
    for (const RowCase& c : rowCases) {
        SCOPED_TRACE(c.name);
        JView* row = Root(&JStackView, 10, 5);
        JView* a = Leaf(row, 20, 10, "a");
        JView* b = Leaf(row, 20, 10, "b");
        JSetStackSpread(row, c.spread);
        JSetStackPacked(row, c.packed);
        JFitView(row);
        EXPECT_EQ(JStackOf(row)->naturalWidth, 46);
        // The height of 0 asks for the natural one, 10 + 4 = 14.
        JSetViewSize(row, 100, 0);
        EXPECT_EQ(row->width, 100);
        EXPECT_EQ(row->height, 14);
        EXPECT_EQ(a->x, 10 + c.first);
        EXPECT_EQ(b->x, 10 + c.second);
        EXPECT_EQ(a->y, 5 + 2); // centred: (14 - 10) / 2
        // Each case makes its own root, so this one goes before the next is built.
        JDisposeView(row);
    }
}

// The larger size set first shows that fitting shrinks an empty stack instead of keeping what it
// had.
TEST_F(StackView, EmptyStackFitsToSixteenBySixteen) {
    JView* stack = Root(&JStackView);
    JSetViewSize(stack, 40, 30);
    ASSERT_EQ(stack->width, 40);
    JFitView(stack);
    EXPECT_EQ(stack->width, 16);
    EXPECT_EQ(stack->height, 16);
}

TEST_F(StackView, NaturalSizeOfRowAndColumn) {
    JView* row = Root(&JStackView);
    Leaf(row, 20, 10);
    Leaf(row, 30, 25);
    Leaf(row, 5, 12);
    JFitView(row);
    EXPECT_EQ(row->width, 20 + 30 + 5 + 2 * 2 + 4);
    EXPECT_EQ(row->height, 25 + 4);

    JSetStackOrientation(row, JStackOrientation::Column);
    JSetStackFrame(row, false);
    JSetStackSpacing(row, 3);
    JFitView(row);
    EXPECT_EQ(row->width, 30);
    EXPECT_EQ(row->height, 10 + 25 + 12 + 2 * 3);
    // With the frame off, the content is as wide as the stack itself.
    EXPECT_EQ(JStackContentSize(row).width, 30);
}

// In a column, the y given for a child is read as an index, not as a pixel position. Index 5 of
// five children is clamped to 4 and -3 to 0, and the children in between move up or down by one.
TEST_F(StackView, PositionRequestMovesChildToIndexClampedToEnd) {
    JView* column = Root(&JStackView);
    JSetStackOrientation(column, JStackOrientation::Column);
    JView* children[5];
    const char* names[] = {"0", "1", "2", "3", "4"};
    for (int i = 0; i < 5; ++i) children[i] = Leaf(column, 10, 10, names[i]);
    JFitView(column);
    std::int16_t lastY = children[4]->y;

    JSetViewPosition(children[2], 0, 5);
    EXPECT_EQ(JStackChild(column, 4), children[2]);
    EXPECT_EQ(JStackChild(column, 2), children[3]);
    // The children are the same size, so the last slot keeps its y, and the moved child takes it
    // without another JFitView.
    EXPECT_EQ(children[2]->y, lastY);
    EXPECT_EQ(JStackChild(column, 5), nullptr);

    JSetViewPosition(children[2], 0, -3);
    EXPECT_EQ(JStackChild(column, 0), children[2]);
}

// The difference is 19 - 8 = 11, so the small child starts 5 below the row's top. Start and End
// keep the frame's 2 pixels clear instead.
TEST_F(StackView, OddHeightDifferenceCentresRoundingDownWithoutInset) {
    JView* row = Root(&JStackView, 0, 7);
    Leaf(row, 10, 15, "tall");
    JView* small = Leaf(row, 10, 8, "small");
    JFitView(row);
    ASSERT_EQ(row->height, 19); // 15 + the frame's 4
    EXPECT_EQ(small->y, 7 + (19 - 8) / 2);

    struct {
        JStackAlignment alignment;
        std::int16_t y;
    } const cases[] = {{JStackAlignment::Start, 7 + 2}, {JStackAlignment::End, 7 + 19 - 8 - 2}};
    for (auto c : cases) {
        // Setting the alignment lays the children out again at once; no fit is needed.
        JSetStackAlignment(row, c.alignment);
        EXPECT_EQ(small->y, c.y);
    }
}

TEST_F(StackView, StackKeepsItsSizeWhenChildGrowsUntilFitted) {
    JView* row = Root(&JStackView);
    JView* a = Leaf(row, 20, 10);
    JFitView(row);
    ASSERT_EQ(row->width, 24);
    JSetViewSize(a, 40, 10);
    EXPECT_EQ(a->width, 40);
    EXPECT_EQ(row->width, 24);
    JFitView(row);
    EXPECT_EQ(row->width, 44);
}

TEST_F(StackView, MovingStackMovesChildren) {
    JView* row = Root(&JStackView);
    JView* a = Leaf(row, 20, 10);
    JFitView(row);
    ASSERT_EQ(a->x, 2);
    JSetViewPosition(row, 30, 40);
    EXPECT_EQ(a->x, 32);
    EXPECT_EQ(a->y, 42);
    // The content rectangle moves with the stack and excludes the frame on each side.
    JRect content = JStackOf(row)->group.contentRect;
    EXPECT_EQ(content.left, 32);
    EXPECT_EQ(content.bottom, 40 + 14 - 2);
}

TEST_F(StackView, StretchingChildToContentWidthKeepsItsNaturalHeight) {
    JView* column = Root(&JStackView, 3, 3);
    JSetStackLayout(column, JStackOrientation::Column, JStackAlignment::Start);
    JSetStackFrame(column, false);
    JView* wide = Leaf(column, 80, 10);
    JView* row = JNewView(&JStackView, column);
    Leaf(row, 20, 12);
    // Fitted from the inside out, so that the column measures a row that already has its natural
    // 24 by 16.
    JFitView(row);
    JFitView(column);
    // The wide leaf sets the content width to 80. Passing height 0 keeps the row's own 12 + 4 =
    // 16.
    JSetViewSize(row, JStackContentSize(column).width, 0);
    EXPECT_EQ(row->width, 80);
    EXPECT_EQ(row->height, 16);
    EXPECT_EQ(row->x, wide->x);
}

} // namespace
