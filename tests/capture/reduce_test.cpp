#include <gtest/gtest.h>

#include "capture/capture.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/fake_seam.h"

namespace {

class ReduceTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        Fake().palette = TestPalette();
        options.overlayBorder = 0;
    }
};

TEST_F(ReduceTest, QuarterBlocksAverageTheirColours) {
    struct Case {
        int depth;
        std::uint32_t a, b, c, d;
        std::uint8_t expected;
    } cases[] = {
        {32, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 43}, // level sums 5 give level 1
        {8, 1, 1, 0, 0, 72},                              // red, red, black, black: (127, 0, 0)
        {32, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 180},
    };
    for (const Case& c : cases) {
        SetUp();
        MakeScreen(c.depth, 2, 2);
        Pixel(0, 0) = c.a, Pixel(1, 0) = c.b, Pixel(0, 1) = c.c, Pixel(1, 1) = c.d;
        source.recordingSize = RecordingSize::Quarter;
        Begin();
        ASSERT_TRUE(Frame());
        EXPECT_EQ(captureState.outputFrame[0], c.expected) << c.depth;
        EXPECT_EQ(captureState.changedRect.width, 1);
        TearDown();
    }
}

// In true colour a 2 by 2 block takes the level nearest to the mean of its
// four levels, per component; truncating would make every block darker.
TEST_F(ReduceTest, TrueColourQuarterBlocksTakeTheNearestLevel) {
    struct Case {
        int levels[4];
        int expected;
    } cases[] = {{{2, 3, 3, 3}, 3}, {{0, 0, 0, 1}, 0}, {{0, 1, 1, 0}, 1}, {{4, 5, 5, 4}, 5}, {{1, 1, 2, 2}, 2}};
    for (const Case& c : cases) {
        SetUp();
        MakeScreen(32, 2, 2);
        // The levels in red, in green shifted by one block position, blue constant at level 2.
        for (int k = 0; k < 4; ++k)
            Pixel(k % 2, k / 2) = std::uint32_t(c.levels[k] * 51) << 16 | std::uint32_t(c.levels[(k + 1) % 4] * 51) << 8 | 102;
        source.recordingSize = RecordingSize::Quarter;
        Begin();
        ASSERT_TRUE(Frame());
        EXPECT_EQ(captureState.outputFrame[0], 36 * c.expected + 6 * c.expected + 2) << c.levels[0] << c.levels[1] << c.levels[2] << c.levels[3];
        TearDown();
    }
}

TEST_F(ReduceTest, NinthBlockWithUnchangedTopLeftKeepsItTransparent) {
    MakeScreen(32, 3, 3, 0x336699);
    source.recordingSize = RecordingSize::FourNinths;
    Begin();
    ASSERT_TRUE(Frame());
    // a, b, d and e stay; c, f, g, h and i change.
    Pixel(2, 0) = Pixel(2, 1) = Pixel(0, 2) = Pixel(1, 2) = Pixel(2, 2) = 0xFFFFFF;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(captureState.outputFrame[0], 216);
    EXPECT_NE(captureState.outputFrame[1], 216);
    EXPECT_NE(captureState.outputFrame[3], 216);
    EXPECT_NE(captureState.outputFrame[4], 216);
    DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[1].picture[0], gif.frames[0].picture[0]);
}

TEST_F(ReduceTest, OnePixelChangeWidensToItsBlock) {
    struct Case {
        int size;
        int left, top, width, height;
    } cases[] = {{0, 2, 2, 1, 1}, {1, 2, 2, 2, 2}};
    for (const Case& c : cases) {
        SetUp();
        MakeScreen(32, 12, 12, 0x000000);
        source.recordingSize = RecordingSize(c.size);
        Begin();
        ASSERT_TRUE(Frame());
        Pixel(5, 5) = 0xFFFFFF;
        ASSERT_TRUE(Frame());
        DecodedAnimation gif = Decode();
        ASSERT_EQ(gif.frames.size(), 2u);
        EXPECT_EQ(gif.frames[1].left, c.left) << c.size;
        EXPECT_EQ(gif.frames[1].top, c.top);
        EXPECT_EQ(gif.frames[1].width, c.width);
        EXPECT_EQ(gif.frames[1].height, c.height);
        TearDown();
    }
}

TEST_F(ReduceTest, FirstFrameIsTheWholeReducedPicture) {
    MakeScreen(32, 300, 300, 0x123456);
    source.recordingSize = RecordingSize::FourNinths;
    Begin();
    ASSERT_TRUE(Frame());
    DecodedAnimation gif = Decode();
    EXPECT_EQ(gif.width, 200);
    EXPECT_EQ(gif.height, 200);
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.frames[0].left, 0);
    EXPECT_EQ(gif.frames[0].width, 200);
    EXPECT_EQ(gif.frames[0].height, 200);
}

// On an 8-bit display the marker index is a real colour: in a frame written
// without transparency a block of only that colour must show it, not the
// unfilled table entry 216.
TEST_F(ReduceTest, MarkerColouredBlockWithoutTransparencyShowsItsColour) {
    struct Case {
        int size;
        bool transparencyOption;
    } cases[] = {{0, true}, {1, true}, {0, false}, {1, false}};
    for (const Case& c : cases) {
        SetUp();
        MakeScreen(8, 6, 6, 77); // the marker's colour: green (0, 200, 0)
        source.recordingSize = RecordingSize(c.size);
        options.interframeTransparency = c.transparencyOption;
        Begin();
        ASSERT_TRUE(Frame());
        FillRect(0, 0, 6, 6, 200);
        ASSERT_TRUE(Frame());
        FillRect(0, 0, 6, 6, 77); // back to the marker's colour
        ASSERT_TRUE(Frame());
        DecodedAnimation gif = Decode();
        ASSERT_EQ(gif.frames.size(), 3u);
        for (int f : {0, 2})
            for (std::uint32_t shown : gif.frames[f].picture) ASSERT_EQ(shown, 0x00CC00u) << c.size << " frame " << f;
        TearDown();
    }
}

TEST_F(ReduceTest, AreaNotFittedToTheRatioLosesOnlyItsPartialBlocks) {
    MakeScreen(32, 7, 5, 0xFFFFFF);
    source.recordingSize = RecordingSize::Quarter;
    Begin();
    EXPECT_EQ(captureState.recordWidth, 3);
    EXPECT_EQ(captureState.recordHeight, 2);
    ASSERT_TRUE(Frame());
    Pixel(6, 4) = 0; // only in the partial blocks
    EXPECT_FALSE(Frame());
    Pixel(5, 3) = 0;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(captureState.changedRect.left, 2);
    EXPECT_EQ(captureState.changedRect.right, 3);
}

TEST(FitAreaToRatio, GrowsAlternatelyAndShrinksAtTheLimits) {
    struct Case {
        std::int16_t lo, hi, minimum, maximum, denominator, fittedLo, fittedHi;
    } cases[] = {
        {100, 541, 1, 1279, 3, 100, 541}, // 441 divides by 3
        {100, 541, 1, 1279, 2, 99, 541},  // 442: one pixel on the left
        {0, 330, 1, 1023, 2, 0, 330},
        {50, 60, 1, 1279, 3, 49, 61},     // 10 becomes 12: left, then right
        {1, 11, 1, 1279, 3, 1, 13},       // the left edge at its limit: right only, 12 wide
        {1, 11, 1, 11, 3, 2, 11},         // neither can grow: 10 shrinks to 9, low edge first
        {1, 2, 1, 2, 2, 2, 2},            // a one-pixel area at the limits shrinks to nothing
    };
    for (const Case& c : cases) {
        std::int16_t lo = c.lo, hi = c.hi;
        FitAreaToRatio(lo, hi, c.minimum, c.maximum, c.denominator);
        EXPECT_EQ(lo, c.fittedLo) << c.lo << ".." << c.hi << " / " << c.denominator;
        EXPECT_EQ(hi, c.fittedHi) << c.lo << ".." << c.hi << " / " << c.denominator;
    }
}

} // namespace
