#include "core/geometry.h"

#include <climits>
#include <ostream>

#include <gtest/gtest.h>

// These operators and printers stay outside the unnamed namespace because gtest finds them through
// the namespace of their argument types; moved inside, they would not be found.
static bool operator==(JRect a, JRect b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
static void PrintTo(JRect r, std::ostream* os) { *os << "(" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << ")"; }
static bool operator==(JPoint a, JPoint b) { return a.x == b.x && a.y == b.y; }
static void PrintTo(JPoint p, std::ostream* os) { *os << "{x " << p.x << ", y " << p.y << "}"; }

namespace {

// The casts are needed because braces refuse to narrow an int parameter to a 16-bit field.
constexpr JRect r(int top, int left, int bottom, int right) {
    return {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(bottom),
            static_cast<std::int16_t>(right)};
}

TEST(Geometry, RectangleArithmetic) {
    EXPECT_EQ(JOffsetRect(r(10, 20, 30, 40), 5, -3), r(7, 25, 27, 45));
    EXPECT_EQ(JGrowRect(r(10, 20, 30, 40), 1, 1), r(9, 19, 31, 41));
    EXPECT_EQ(JGrowRect(r(10, 20, 30, 40), -1, -1), r(11, 21, 29, 39));
    EXPECT_EQ(JGrowRect(r(10, 20, 30, 40), 2, 0), r(10, 18, 30, 42));
    // Sides in the order left, top, bottom, right.
    EXPECT_EQ(JGrowRectSides(r(10, 20, 30, 40), 1, 2, 3, 4), r(8, 19, 33, 44));
}

TEST(Geometry, NamedConstructorsTakeTheEdgesInReadingOrder) {
    const JRect fromEdges = JRectFromLTRB(20, 10, 40, 30);
    EXPECT_EQ(fromEdges.left, 20);
    EXPECT_EQ(fromEdges.top, 10);
    EXPECT_EQ(fromEdges.right, 40);
    EXPECT_EQ(fromEdges.bottom, 30);
    EXPECT_EQ(JRectFromSize(20, 10, 20, 20), fromEdges);
    EXPECT_EQ(JRectFromSize(32767, 0, 1, 1), r(0, 32767, 1, -32768)); // wraps as the arithmetic does
}

TEST(Geometry, ArithmeticWrapsAtSixteenBits) {
    EXPECT_EQ(JOffsetRect(r(0, 32767, 0, -32768), 1, 0), r(0, -32768, 0, -32767));
    // Vertical growth of 1 takes the top from -32768 to 32767 and the bottom from 32767 to -32768.
    EXPECT_EQ(JGrowRect(r(-32768, 0, 32767, 0), 0, 1), r(32767, 0, -32768, 0));
    JPoint p[] = {{32767, -32768}};
    JOffsetPoints(1, p, 1, -1, p);
    EXPECT_EQ(p[0], (JPoint{-32768, 32767}));
    EXPECT_EQ(JSubtractPoints({-32768, 0}, {1, -1}), (JPoint{32767, 1}));
}

TEST(Geometry, IntersectionOfDisjointRectanglesIsInverted) {
    // The larger top and left meet the smaller bottom and right, so disjoint input gives top 20
    // with bottom 10; a caller has to compare the sides to notice.
    EXPECT_EQ(JIntersectRect(r(0, 0, 10, 10), r(20, 20, 30, 30)), r(20, 20, 10, 10));
    EXPECT_EQ(JIntersectRect(r(0, 5, 10, 15), r(2, 0, 20, 8)), r(2, 5, 10, 8));
}

TEST(Geometry, WithinCountsEqualEdgesAsInside) {
    struct Case {
        JRect a, b;
        bool within;
    } cases[] = {
        {r(10, 20, 30, 40), r(10, 20, 30, 40), true}, {r(11, 21, 29, 39), r(10, 20, 30, 40), true},
        {r(9, 20, 30, 40), r(10, 20, 30, 40), false}, {r(10, 19, 30, 40), r(10, 20, 30, 40), false},
        {r(10, 20, 31, 40), r(10, 20, 30, 40), false}, {r(10, 20, 30, 41), r(10, 20, 30, 40), false},
    };
    for (const Case& c : cases) EXPECT_EQ(JRectWithin(c.a, c.b), c.within);
}

TEST(Geometry, PointsAreMovedIntoASeparateRunOrInPlace) {
    const JPoint in[] = {{1, 2}, {-3, 4}};
    JPoint out[2] = {};
    JOffsetPoints(2, in, 10, 20, out);
    EXPECT_EQ(out[0], (JPoint{11, 22}));
    EXPECT_EQ(out[1], (JPoint{7, 24}));
    JOffsetPoints(0, in, 1, 1, out); // nothing
    EXPECT_EQ(out[0], (JPoint{11, 22}));
}

TEST(Geometry, BoundsAreTheExtremeCoordinates) {
    const JPoint one[] = {{5, 7}};
    // A single point gives no extent: bottom and right are the largest coordinates themselves, not
    // one past them.
    EXPECT_EQ(JPointsBounds(1, one), r(7, 5, 7, 5));
    const JPoint many[] = {{5, 7}, {-2, 9}, {8, -1}};
    EXPECT_EQ(JPointsBounds(3, many), r(-1, -2, 9, 8));
}

TEST(Geometry, NumberHelpers) {
    // With lo 5 and hi 1, the values 2 and 5 give 5 but 6 gives 1, so the lower limit wins on
    // equality.
    struct Clamp {
        int lo, v, hi, expected;
    } clamps[] = {{-6, 9, 6, 6}, {-6, -9, 6, -6}, {-6, -6, 6, -6}, {-6, 3, 6, 3},
                  {5, 2, 1, 5},  {5, 5, 1, 5},   {5, 6, 1, 1}}; // lo above hi
    for (const Clamp& c : clamps) EXPECT_EQ(JClamp(c.lo, c.v, c.hi), c.expected) << c.lo << " " << c.v << " " << c.hi;
    EXPECT_TRUE(JInRange(1, 1, 1));
    EXPECT_FALSE(JInRange(1, 0, 2));
    EXPECT_FALSE(JInRange(1, 3, 2));
    EXPECT_EQ(JAbs(-5), 5);
    EXPECT_EQ(JAbs(5), 5);
    EXPECT_EQ(JAbs(INT_MIN), INT_MIN); // wraps instead of overflowing
    EXPECT_EQ(JMaxReal(1.5, -2.0), 1.5);
    EXPECT_EQ(JMaxReal(-2.0, 1.5), 1.5);
}

} // namespace
