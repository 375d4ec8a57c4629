// Offscreen bitmaps, resource bitmaps, JCopyBits between every kind of source,
// and the clip.
#include <gtest/gtest.h>

#include "core/platform_seam.h"
#include "platform/graphics/bitmaps.h"
#include "platform/graphics/clipping.h"
#include "platform/graphics/copy_bits.h"
#include "platform/graphics/display_metrics.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"
#include "platform/windows/desktop.h"
#include "platform/windows/screen_listeners.h"
#include "tests/platform/framework_fixture.h"
#include "tests/platform/graphics_test_support.h"

namespace {

// Adds nothing to FrameworkTest; the name groups the tests that create, load and free bitmaps.
class BitmapTest : public FrameworkTest {};

TEST_F(BitmapTest, EmptySizesAreRefused) {
    // A refusal is a null result, and one side of zero or below is enough for it.
    EXPECT_EQ(JNewOneBitBitmap(0, 0), nullptr);
    EXPECT_EQ(JNewBitmap(0, 5, true), nullptr);
    EXPECT_EQ(JNewBitmap(5, -1, false), nullptr);
}

TEST_F(BitmapTest, KindsCarryTheirDepthAndColours) {
    JBitmap* oneBit = JNewOneBitBitmap(10, 7);
    JBitmap* colour = JNewBitmap(10, 7, true);
    ASSERT_NE(oneBit, nullptr);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(oneBit->kind, 2);
    EXPECT_EQ(oneBit->colour, 0);
    EXPECT_EQ(oneBit->depth, 1);
    EXPECT_EQ(oneBit->colourCount, 2);
    EXPECT_EQ(colour->colour, 1);
    // Compared with the display metrics and not with a number, so the test holds on a display of
    // any depth.
    EXPECT_EQ(colour->depth, JTheDisplayMetrics().depth);
    JRect bounds = JBitmapBounds(colour);
    EXPECT_EQ(bounds.right, 10);
    EXPECT_EQ(bounds.bottom, 7);
    // Above 15 bits the pixels hold their colour directly, so the bitmap has no colour table to
    // count and colourCount is 0. At lower depths nothing more is checked.
    if (JTheDisplayMetrics().depth > 15) {
        EXPECT_TRUE(JDisplayColourDescription().direct);
        EXPECT_EQ(colour->colourCount, 0);
    }
    JFreeBitmap(oneBit);
    JFreeBitmap(colour);
}

TEST_F(BitmapTest, FreeingTheCurrentBitmapLeavesTheDesktopCurrent) {
    JBitmap* bitmap = JNewBitmap(4, 4, true);
    JMakeBitmapPortCurrent(bitmap);
    // The bitmap is freed while its port is still current. The current port must fall back to the
    // desktop, or later drawing would go to a freed object.
    JFreeBitmap(bitmap);
    EXPECT_EQ(JCurrentPort(), JTheDesktop());
    JReleasePort();
}

TEST_F(BitmapTest, ResourceBitmapsLoadWithTheirSize) {
    JBitmap* pattern = JLoadBitmap(153); // pattern 75
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->width, 8);
    EXPECT_EQ(pattern->height, 8);
    EXPECT_EQ(pattern->colour, 1);
    JBitmap* oneBit = JLoadOneBitBitmap(153);
    ASSERT_NE(oneBit, nullptr);
    EXPECT_EQ(oneBit->colour, 0);
    JReleasePort();
    Canvas canvas(8, 8);
    JCopyBits(oneBit, JBitmapBounds(oneBit), JBitmapBounds(oneBit), JTransferMode::Copy);
    // The stripe is black where x + y is a multiple of 8: (0, 0), then (1, 7), (2, 6) and so on to
    // (7, 1).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(canvas.Black(x, y), (x + y) % 8 == 0) << x << "," << y;
    EXPECT_EQ(JLoadBitmap(302), nullptr);
    EXPECT_EQ(JLoadOneBitBitmap(302), nullptr);
    JFreeBitmap(pattern);
    JFreeBitmap(oneBit);
}

TEST_F(BitmapTest, PictureFormLoadsResourceSixThousandMoreAsOneBit) {
    JBitmap* picture = JLoadOneBitPictureBitmap(153); // 6153, the test programs' copy of the stripe
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->colour, 0);
    EXPECT_EQ(picture->width, 8);
    // The id is raised by 6000 before the lookup, so 154 asks for 6154, and the answer is null.
    EXPECT_EQ(JLoadOneBitPictureBitmap(154), nullptr);
    JReleasePort();
    Canvas canvas(8, 8);
    JCopyBits(picture, JBitmapBounds(picture), JBitmapBounds(picture), JTransferMode::Copy);
    // 3 + 5 = 8 lies on the stripe; 3 + 4 = 7 lies just beside it.
    EXPECT_TRUE(canvas.Black(3, 5));
    EXPECT_FALSE(canvas.Black(3, 4));
    JFreeBitmap(picture);
}

TEST_F(BitmapTest, TwoColourListIsBlackThenWhite) {
    const JColourList list = JTwoColourList();
    ASSERT_EQ(list.count, 2);
    // The order matters to code that uses the index as the pixel value: 0 is black, 1 is white.
    // Channels run from 0 to 65535.
    EXPECT_EQ(list.colours[0], (JColour{0, 0, 0}));
    EXPECT_EQ(list.colours[1], (JColour{65535, 65535, 65535}));
}

// A source with a black 4×4 square at (2, 2) on white.
void DrawSquare(Canvas& source) {
    // JFillRect takes no target and draws into the current port, so the source has to be made
    // current first.
    source.MakeCurrent();
    JFillRect({2, 2, 6, 6});
}

struct CopyCase {
    const char* name;
    bool sourceColour;
    bool targetColour;
    JRect to; // the source's (0, 0, 8, 8) lands here
    // The test divides by this to get back to source pixels, so `to` has to be 8 * scale wide and
    // high.
    int scale;
};

class CopyBetweenBitmaps : public FrameworkTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(CopyBetweenBitmaps, CopiesThePixels) {
    const CopyCase& c = GetParam();
    Canvas source(8, 8, c.sourceColour);
    DrawSquare(source);
    // Creating a canvas makes it the current port, and JCopyBits writes into the current port. The
    // target therefore has to be created after the source is drawn.
    Canvas target(16, 16, c.targetColour);
    JCopyBits(source.bitmap(), {0, 0, 8, 8}, c.to, JTransferMode::Copy);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Maps a target pixel back to its source pixel. In the stretched case x = 11 gives 11
            // / 2 = 5, still in the square, and x = 12 gives 6, just past it.
            int sx = (x - c.to.left) / c.scale, sy = (y - c.to.top) / c.scale;
            // The left and top edges are tested on x and y, because integer division rounds
            // towards zero: at scale 2 an offset of -1 would give 0 and look inside.
            bool inside = x >= c.to.left && y >= c.to.top && sx < 8 && sy < 8;
            bool black = inside && sx >= 2 && sx < 6 && sy >= 2 && sy < 6;
            ASSERT_EQ(target.Black(x, y), black) << x << "," << y;
        }
}

// Rectangles are top, left, bottom, right. {1, 2, 9, 10} moves the square to x 4 to 7 and y 3 to
// 6; the unequal offsets would expose swapped axes.
const CopyCase kCopies[] = {
    {"colour_to_colour", true, true, {3, 3, 11, 11}, 1},
    {"one_bit_to_colour", false, true, {0, 0, 8, 8}, 1},
    {"colour_to_one_bit", true, false, {1, 2, 9, 10}, 1},
    {"one_bit_to_one_bit", false, false, {0, 0, 8, 8}, 1},
    {"stretched", true, true, {0, 0, 16, 16}, 2},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CopyBetweenBitmaps, testing::ValuesIn(kCopies),
                         [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

class CopyFromScreenTest : public FrameworkTest {};

TEST_F(CopyFromScreenTest, FromAWindow) {
    ColourWindow window(40, 40, 30, 30, RGB(255, 0, 0));
    JMakeWindowPortCurrent(window.record());
    JSelectState(JStates().defaultState);
    JFillRect({5, 5, 10, 10});
    JReleasePort();
    Canvas target(16, 16);
    JCopyBits(window.record(), {0, 0, 16, 16}, {0, 0, 16, 16}, JTransferMode::Copy);
    // (1, 1) is outside the filled square and shows the window's red, basic colour 4; (7, 7) is
    // inside it and is black, basic colour 0.
    EXPECT_EQ(JGetPixel(1, 1), JBasicColour(4));
    EXPECT_EQ(JGetPixel(7, 7), JBasicColour(0));
}

TEST_F(CopyFromScreenTest, FromTheDesktopReadsTheScreenFromTheMainWindowsOrigin) {
    ColourWindow window(300, 200, 20, 20, RGB(0, 0, 255));
    JDesktop* desktop = JTheDesktop();
    ASSERT_NE(desktop, nullptr);
    // Desktop coordinates count from the desktop's origin, so the screen position is reduced by
    // it: with an origin of (100, 50) the window at (300, 200) is at left 200, top 150.
    auto left = static_cast<std::int16_t>(300 - desktop->originX), top = static_cast<std::int16_t>(200 - desktop->originY);
    Canvas target(4, 4);
    JCopyBits(desktop, {top, left, static_cast<std::int16_t>(top + 4), static_cast<std::int16_t>(left + 4)},
              {0, 0, 4, 4}, JTransferMode::Copy);
    EXPECT_EQ(JGetPixel(0, 0), JBasicColour(1));
    EXPECT_EQ(JGetPixel(3, 3), JBasicColour(1));
}

TEST_F(CopyFromScreenTest, ScrollingMovesAWindowsPixelsInsideTheRectangle) {
    ColourWindow window(60, 60, 40, 40, RGB(255, 255, 255));
    JMakeWindowPortCurrent(window.record());
    JSelectState(JStates().defaultState);
    JFillRect({2, 2, 4, 4});
    // Moves the pixels 5 right and 3 down, so the square at x 2 to 3, y 2 to 3 lands at x 7 to 8,
    // y 5 to 6.
    JScrollRect({0, 0, 20, 20}, 5, 3);
    JReleasePort();
    PumpMessages(); // the uncovered part is repainted white
    Canvas target(20, 20);
    JCopyBits(window.record(), {0, 0, 20, 20}, {0, 0, 20, 20}, JTransferMode::Copy);
    EXPECT_EQ(JGetPixel(8, 5), JBasicColour(0)); // (3, 2) moved by (5, 3)
    // (3, 2) lies left of x = 5, in the strip the scroll uncovered, so it is white only once the
    // repaint has run.
    EXPECT_EQ(JGetPixel(3, 2), JBasicColour(7));
}

class ClipTest : public FrameworkTest {};

TEST_F(ClipTest, IntersectAndRestore) {
    Canvas canvas(16, 16);
    // Saving gives a record even when no clip was set. This one is never restored, so it is
    // released with JFreeClip.
    JClipSave* none = JSaveClip();
    ASSERT_NE(none, nullptr);
    JClipSave* saved = JIntersectClip({2, 2, 6, 6});
    // The fill covers the whole canvas, so what turns black is exactly the clip: 2 to 5 both ways,
    // with right and bottom excluded.
    JFillRect({0, 0, 16, 16});
    EXPECT_TRUE(canvas.Black(2, 2));
    EXPECT_TRUE(canvas.Black(5, 5));
    EXPECT_FALSE(canvas.Black(6, 6));
    EXPECT_FALSE(canvas.Black(1, 1));
    JRestoreClip(saved);
    JFillRect({10, 10, 12, 12});
    EXPECT_TRUE(canvas.Black(11, 11));
    JFreeClip(none);
}

TEST_F(ClipTest, SeveralRectanglesClipToTheirUnion) {
    Canvas canvas(16, 16);
    const JRect rects[] = {{0, 0, 2, 2}, {0, 8, 2, 10}};
    // The gap from x = 2 to x = 7 stays white. Clipping to each rectangle in turn would leave
    // nothing to draw, as the two do not overlap.
    JClipSave* saved = JIntersectClipRects(2, rects);
    JFillRect({0, 0, 16, 16});
    EXPECT_TRUE(canvas.Black(1, 1));
    EXPECT_TRUE(canvas.Black(9, 1));
    EXPECT_FALSE(canvas.Black(5, 1));
    JRestoreClip(saved);
    // Leaves the single pixel (4, 4), which the earlier fill did not reach.
    JSetClipRect({4, 4, 5, 5});
    JFillRect({0, 0, 16, 16});
    EXPECT_TRUE(canvas.Black(4, 4));
    EXPECT_FALSE(canvas.Black(5, 5));
    JResetClip();
    JFillRect({12, 12, 14, 14});
    EXPECT_TRUE(canvas.Black(13, 13));
}

} // namespace

namespace {

int depthNotices = 0;
// The comparison adds 1 for a depth change and 0 for another code.
void CountDepthNotice(JScreenChange code, void*) { depthNotices += code == JScreenChange::Depth; }

class DisplayMetricsTest : public FrameworkTest {};

TEST_F(DisplayMetricsTest, MatchTheDisplayAndNotifyOnlyOnChange) {
    const JDisplayMetrics& metrics = JTheDisplayMetrics();
    EXPECT_EQ(metrics.depth, JSeam().displayDepth(JSeam().user));
    EXPECT_EQ(metrics.colour, 1);
    EXPECT_GT(metrics.pixelWidth, 0.0);
    EXPECT_GT(metrics.pixelHeight, 0.0);
    depthNotices = 0;
    JAddScreenListener(CountDepthNotice, nullptr);
    EXPECT_FALSE(JUpdateDisplayMetrics()); // the same display as at start
    // Removed with the same function and pointer it was added with, so that later tests do not
    // reach this counter.
    JRemoveScreenListener(CountDepthNotice, nullptr);
    EXPECT_EQ(depthNotices, 0);
}

} // namespace
