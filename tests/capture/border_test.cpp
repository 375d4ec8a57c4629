#include <gtest/gtest.h>

#include "capture/capture.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/fake_seam.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

class BorderTest : public CaptureTest {
protected:
    // True when (x, y) of the recorded picture lies on its outermost ring.
    static bool OnEdge(int x, int y, int w, int h) { return x == 0 || y == 0 || x == w - 1 || y == h - 1; }
};

TEST_F(BorderTest, FirstFrameShowsTheWholeBorderInTheDarkestColour) {
    struct Case {
        int depth, size, width, height, recordWidth, recordHeight;
        std::uint32_t screenValue, shown, border;
    } cases[] = {
        {32, 2, 100, 80, 100, 80, kWhite, kWhite, 0},
        {32, 0, 200, 100, 100, 50, kWhite, kWhite, 0},
        {32, 1, 30, 30, 20, 20, kWhite, kWhite, 0},
        {1, 2, 10, 6, 10, 6, 0, kWhite, 0},          // entry 0 white, 1 black: the border is 1
        {8, 2, 10, 6, 10, 6, 200, kWhite, 0},        // palette entry 0 is black
    };
    for (const Case& c : cases) {
        SetUp();
        Fake().palette = TestPalette();
        if (c.depth == 1) Fake().palette = {255, 255, 255, 0, 0, 0}; // the darker entry is 1
        MakeScreen(c.depth, c.width, c.height, c.screenValue);
        source.recordingSize = RecordingSize(c.size);
        Begin();
        ASSERT_TRUE(Frame());
        DecodedAnimation gif = Decode();
        ASSERT_EQ(gif.frames.size(), 1u);
        ASSERT_EQ(gif.width, c.recordWidth);
        ASSERT_EQ(gif.height, c.recordHeight);
        const std::vector<std::uint32_t>& picture = gif.frames[0].picture;
        for (int y = 0; y < c.recordHeight; ++y)
            for (int x = 0; x < c.recordWidth; ++x)
                ASSERT_EQ(picture[y * c.recordWidth + x], OnEdge(x, y, c.recordWidth, c.recordHeight) ? c.border : c.shown)
                    << "depth " << c.depth << " size " << c.size << " at " << x << "," << y;
        TearDown();
    }
}

// A later change touching the edge carries border pixels in the transparent
// index, so the border drawn first stays visible; without transparency they
// are drawn again in the border colour.
TEST_F(BorderTest, LaterFramesKeepTheBorder) {
    struct Case {
        int size;
        bool transparency;
    } cases[] = {{2, true}, {2, false}, {0, true}, {1, true}};
    for (const Case& c : cases) {
        SetUp();
        MakeScreen(32, 120, 90, kWhite);
        source.recordingSize = RecordingSize(c.size);
        options.interframeTransparency = c.transparency;
        Begin();
        ASSERT_TRUE(Frame());
        FillRect(90, 30, 120, 60, 0xFF0000); // reaches the right edge
        ASSERT_TRUE(Frame());
        const int w = captureState.recordWidth, h = captureState.recordHeight;
        const int lastColumn = captureState.changedRect.right - captureState.origin.x - 1;
        ASSERT_EQ(lastColumn, w - 1);
        const std::uint8_t edge = captureState.outputFrame[(h / 2) * captureState.width + w - 1];
        EXPECT_EQ(edge, c.transparency ? captureState.transparentIndex : captureState.borderIndex);
        DecodedAnimation gif = Decode();
        ASSERT_EQ(gif.frames.size(), 2u);
        for (int y = 0; y < h; ++y) {
            ASSERT_EQ(gif.frames[1].picture[y * w + w - 1], 0u) << c.size << " row " << y;
            ASSERT_EQ(gif.frames[1].picture[y * w], 0u);
        }
        EXPECT_EQ(gif.frames[1].picture[(h / 2) * w + w - 2], 0xFF0000u);
        TearDown();
    }
}

TEST_F(BorderTest, BorderNeverReachesTheReference) {
    MakeScreen(32, 20, 20, kWhite);
    Begin();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(captureState.referenceFrame[0], 215);
    EXPECT_EQ(captureState.outputFrame[0], 0);
    EXPECT_FALSE(Frame()); // the border is no change of the screen
}

} // namespace
