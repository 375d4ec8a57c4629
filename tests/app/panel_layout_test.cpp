#include "app/panel_layout.h"

#include <gtest/gtest.h>

#include "views/rule_view.h"
#include "views/stack_view.h"
#include "tests/views/view_fixture.h"

namespace {

// 1280 wide screen, panel content 200 wide, borders of 4: the main window's
// outer left at 1280 - 200 - 4 - 4 - 5, so its outer right (+ 4 + 200 + 4)
// rests at 1275, 5 pixels inside the screen.
TEST(PanelLayout, RestingPlaceLeavesFivePixelsToTheRightAndTop) {
    JPoint rest = PanelRestingPlace(1280, 200, 4, 4);
    EXPECT_EQ(rest.x, 1067);
    EXPECT_EQ(rest.y, 5);
    EXPECT_EQ(rest.x + 4 + 200 + 4, 1280 - 5);
}

TEST(PanelLayout, SlideStepsAtMostSixPixelsAndEndsAtTheTarget) {
    PanelSlide slide{{1067, 5}};
    JPoint at{1280, 5}, asked{};
    int steps = 0;
    while (NextSlidePosition(slide, at, &asked)) {
        EXPECT_GE(asked.x, at.x - 6);
        EXPECT_EQ(asked.y, 5);
        SlideLanded(&slide, asked, asked);
        at = asked;
        ++steps;
    }
    EXPECT_EQ(at.x, 1067);
    EXPECT_EQ(steps, (1280 - 1067 + 5) / 6); // 213 pixels: 35 full steps and a last of 3
}

// A platform that puts the window one pixel further than asked: the next
// request takes that pixel off again.
TEST(PanelLayout, SlideCorrectsForWherePlatformPutTheWindow) {
    PanelSlide slide{{0, 100}};
    JPoint asked{};
    ASSERT_TRUE(NextSlidePosition(slide, JPoint{50, 90}, &asked));
    EXPECT_EQ(asked.x, 44);
    EXPECT_EQ(asked.y, 96);
    SlideLanded(&slide, asked, JPoint{43, 97});
    ASSERT_TRUE(NextSlidePosition(slide, JPoint{43, 97}, &asked));
    EXPECT_EQ(asked.x, 43 - 6 + 1);
    EXPECT_EQ(asked.y, 97 + 3 - 1);
    EXPECT_FALSE(NextSlidePosition(slide, JPoint{0, 100}, &asked));
}

using PanelHeading = ViewTest;

TEST_F(PanelHeading, StretchedHeadingIsExactlyAsWideAsTheColumn) {
    JView* column = Root(&JStackView, 3, 3);
    JSetStackOrientation(column, JStackOrientation::Column);
    JSetStackFrame(column, false);
    JSetStackAlignment(column, JStackAlignment::Start);
    Leaf(column, 150, 20, "wide");
    JView* heading = JNewView(&JStackView, column);
    JSetStackFrame(heading, false);
    JView* left = JNewView(&JRuleView, heading);
    JSetViewSize(left, kHeadingRuleWidth, 0);
    Leaf(heading, 60, 12, "title");
    JView* right = JNewView(&JRuleView, heading);
    JSetViewSize(right, kHeadingRuleWidth, 0);
    JFitView(heading);
    JFitView(column);
    ASSERT_EQ(heading->width, 11 + 2 + 60 + 2 + 11);

    StretchHeading(heading, JStackContentSize(column).width);
    EXPECT_EQ(heading->width, 150);
    EXPECT_EQ(right->width, 150 - 11 - 60 - 4);
    EXPECT_EQ(right->x + right->width, 3 + 150); // ends at the column's right
    EXPECT_EQ(left->x, 3);
}

} // namespace
