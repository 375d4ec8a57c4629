/*
 * Checks how a new grab is compared with the reference frame: which pixels count as changed, what
 * is written for them and for the unchanged ones, and which rectangle encloses them. The tests
 * draw on the artificial screen, step the capture with Frame, then look into captureState or at
 * the decoded file. Changed pixels are written as their index, while unchanged ones may become a
 * marker index that decoders treat as transparent. MarkerCollisionTest covers palette screens,
 * where a real colour can have the marker's own value. Most tests turn the border overlay off
 * where it would hide the values under test.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/fake_seam.h"

namespace {

// In the colour cube these become 129, 180 and 5.
constexpr std::uint32_t kGrey = 0x808080, kRed = 0xFF0000, kBlue = 0x0000FF;

class DifferenceTest : public CaptureTest {};

// The index is 36 * red + 6 * green + blue, with levels 0 to 5. Red 25 falls to level 0, green 26
// rises to 1 and blue 230 to 5, giving 6 + 5 = 11; white gives 180 + 30 + 5 = 215. The inputs sit
// right beside the rounding limits, so a shifted limit changes the result.
TEST_F(DifferenceTest, TrueColourPixelBecomesItsCubeIndex) {
    MakeScreen(32, 2, 1);
    Pixel(0, 0) = 0x191AE6; // red 25, green 26, blue 230
    Pixel(1, 0) = 0xFFFFFF;
    options.overlayBorder = 0;
    Begin();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(captureState.referenceFrame[0], 11);
    EXPECT_EQ(captureState.referenceFrame[1], 215);
    EXPECT_EQ(captureState.outputFrame[0], 11);
}

// The two rows differ, so reading the bottom-up grab in the wrong order would swap the values. At
// depth 4 the screen value 0x1C must come out as 12, its low four bits.
TEST_F(DifferenceTest, GrabImageRowsAreReadTopLineLast) {
    struct Case {
        int depth;
        std::uint32_t top, bottom;
        std::uint8_t topValue, bottomValue;
    } cases[] = {{1, 1, 0, 1, 0}, {4, 0x1C, 0x05, 12, 5}, {8, 77, 3, 77, 3}, {24, kRed, kBlue, 180, 5}};
    for (const Case& c : cases) {
        SetUp();
        Fake().palette = TestPalette();
        MakeScreen(c.depth, 37, 2, c.bottom);
        FillRect(0, 0, 37, 1, c.top);
        Pixel(36, 1) = c.top; // the last pixel of a 1-bit row lies in a partial byte
        Begin();
        ASSERT_TRUE(Frame()) << c.depth;
        EXPECT_EQ(captureState.referenceFrame[0], c.topValue) << c.depth;
        EXPECT_EQ(captureState.referenceFrame[37], c.bottomValue) << c.depth;
        // Index 36 ends row 0 and index 73 (37 + 36) ends row 1, so these show that the row's tail
        // is read and that row padding does not slip into the reference.
        EXPECT_EQ(captureState.referenceFrame[36], c.topValue) << c.depth;
        EXPECT_EQ(captureState.referenceFrame[73], c.topValue) << c.depth;
        TearDown();
    }
}

// Neither an ordinary nor a grabbed step may add a byte when the screen stands still. An empty
// change shows as a rectangle whose width is zero or less.
TEST_F(DifferenceTest, IdenticalGrabsEmitNothing) {
    MakeScreen(32, 40, 30, kGrey);
    Begin();
    ASSERT_TRUE(Frame());
    const StreamSize size = Size(stream);
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame(true));
    EXPECT_EQ(Size(stream), size);
    EXPECT_EQ(frameCount, 1);
    EXPECT_LE(captureState.changedRect.width, 0);
}

// Normally the image is just the changed pixel. With explorerCompatible it starts at the origin
// and reaches to the change, so pixel (10, 20) needs 11 columns and 21 rows.
TEST_F(DifferenceTest, OnePixelChangeGivesOnePixelImage) {
    struct Case {
        bool explorer;
        int left, top, width, height;
    } cases[] = {{false, 10, 20, 1, 1}, {true, 0, 0, 11, 21}};
    for (const Case& c : cases) {
        SetUp();
        MakeScreen(32, 40, 30, kGrey);
        options.explorerCompatible = c.explorer;
        options.overlayBorder = 0;
        Begin();
        ASSERT_TRUE(Frame());
        Pixel(10, 20) = kRed;
        ASSERT_TRUE(Frame());
        DecodedAnimation gif = Decode();
        ASSERT_EQ(gif.frames.size(), 2u);
        const ShownFrame& second = gif.frames[1];
        EXPECT_EQ(second.left, c.left);
        EXPECT_EQ(second.top, c.top);
        EXPECT_EQ(second.width, c.width);
        EXPECT_EQ(second.height, c.height);
        EXPECT_TRUE(second.transparent);
        EXPECT_EQ(second.picture[20 * 40 + 10], kRed);
        EXPECT_EQ(second.picture[20 * 40 + 9], 0x999999u); // grey's cube colour, kept from the first frame
        TearDown();
    }
}

// With transparency, an unchanged pixel repeating the value written just
// before it is written as its colour; otherwise as the marker.
TEST_F(DifferenceTest, UnchangedPixelsAfterAChangeFollowTheRowRule) {
    // The predecessor carries over the row end. Red at the end of row 0 writes 180, which equals
    // row 1's own value, so all of row 1 is written as 180. Green writes 30 there, so row 1
    // becomes the marker 216, and each marker then makes the next pixel a marker too.
    struct Case {
        std::uint32_t changed;   // new colour of the last pixel of row 0
        std::uint8_t rowWritten; // what the unchanged row 1 is written as
    } cases[] = {{kRed, 180}, {0x00FF00, 216}};
    for (const Case& c : cases) {
        SetUp();
        MakeScreen(32, 4, 3, kBlue);
        FillRect(0, 1, 4, 2, kRed); // row 1 red, rows 0 and 2 blue
        options.overlayBorder = 0;
        Begin();
        ASSERT_TRUE(Frame());
        Pixel(3, 0) = c.changed;
        ASSERT_TRUE(Frame());
        for (int x = 0; x < 4; ++x) EXPECT_EQ(captureState.outputFrame[4 + x], c.rowWritten) << x;
        EXPECT_EQ(captureState.outputFrame[0], 216); // the first pixel has no predecessor
        TearDown();
    }
}

// The true-colour walk, eight pixels at a time, against the rule written
// pixel by pixel: frames of a few colours (so that equal neighbours, runs
// and their ends fall anywhere in a group of eight) changing in stretches,
// rows of a width that leaves a tail, with and without transparency.
TEST_F(DifferenceTest, TrueColourWalkFollowsThePixelRule) {
    // 61 is seven groups of eight and a tail of five.
    constexpr int kWidth = 61, kHeight = 9;
    constexpr std::uint32_t kColours[] = {kGrey, kRed, kBlue, 0xFFFFFF, 0x191AE6};
    // Computes the expected index separately from the walk, sharing only the levelOf8 table, which
    // SetUp must have filled.
    auto cube = [](std::uint32_t rgb) {
        return static_cast<std::uint8_t>(36 * levelOf8[rgb >> 16] + 6 * levelOf8[(rgb >> 8) & 0xFF] + levelOf8[rgb & 0xFF]);
    };
    for (const bool transparency : {true, false}) {
        SetUp();
        MakeScreen(32, kWidth, kHeight, kGrey);
        options.overlayBorder = 0;
        options.interframeTransparency = transparency;
        Begin();
        ASSERT_TRUE(Frame());
        std::vector<std::uint8_t> reference(kWidth * kHeight, cube(kGrey));
        // The fixed seed gives the same frames on every run, so a reported frame number can be
        // reproduced.
        std::uint32_t seed = 12345;
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
        };
        for (int frame = 0; frame < 60; ++frame) {
            for (int k = next(12); k >= 0; --k) { // stretches of one new colour
                // Every third frame allows stretches of up to 30 pixels, the others up to 6, so
                // both long runs and short fragments occur. Stretches are cut at the row end.
                const int x = next(kWidth), y = next(kHeight), length = 1 + next(frame % 3 ? 6 : 30);
                const std::uint32_t colour = kColours[next(5)];
                for (int i = x; i < std::min(kWidth, x + length); ++i) Pixel(i, y) = colour;
            }
            std::vector<std::uint8_t> want(kWidth * kHeight);
            // previous starts at -1, which equals no index, so an unchanged first pixel gets the
            // marker. It is not reset at a row start.
            int previous = -1, left = kWidth, top = kHeight, right = -1, bottom = -1;
            for (int p = 0; p < kWidth * kHeight; ++p) {
                const std::uint8_t v = cube(Pixel(p % kWidth, p / kWidth));
                if (v != reference[p]) {
                    reference[p] = want[p] = v;
                    left = std::min(left, p % kWidth), right = std::max(right, p % kWidth);
                    top = std::min(top, p / kWidth), bottom = std::max(bottom, p / kWidth);
                } else {
                    want[p] = !transparency || previous == v ? v : captureState.markerIndex;
                }
                // Holds the value written, not the pixel's colour; after a marker, an unchanged
                // pixel therefore never matches, since cube indices end at 215.
                previous = want[p];
            }
            // The result is not asserted because the random stretches may repaint the colours
            // already there, and then no frame is written.
            Frame();
            ASSERT_EQ(std::vector<std::uint8_t>(captureState.referenceFrame, captureState.referenceFrame + kWidth * kHeight),
                      reference) << "frame " << frame;
            if (right < 0) continue; // nothing changed: the output is not looked at
            ASSERT_EQ(std::vector<std::uint8_t>(captureState.outputFrame, captureState.outputFrame + kWidth * kHeight), want)
                << "frame " << frame << (transparency ? ", transparency" : "");
            EXPECT_EQ(captureState.changedRect.left, left);
            EXPECT_EQ(captureState.changedRect.top, top);
            // The capture's right and bottom are exclusive, while the loop tracked the last
            // changed column and row.
            EXPECT_EQ(captureState.changedRect.right, right + 1);
            EXPECT_EQ(captureState.changedRect.bottom, bottom + 1);
        }
        TearDown();
    }
}

// The changes at (2, 2) and (5, 6) span 4 columns and 5 rows. The pixels between them did not
// change, yet they must be written as colours and not as 216, because the frame declares no
// transparent index.
TEST_F(DifferenceTest, WithoutTransparencyUnchangedPixelsKeepTheirColours) {
    MakeScreen(32, 8, 8, kGrey);
    options.interframeTransparency = 0;
    options.overlayBorder = 0;
    Begin();
    ASSERT_TRUE(Frame());
    Pixel(2, 2) = kRed;
    Pixel(5, 6) = kBlue;
    ASSERT_TRUE(Frame());
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 5; ++x) EXPECT_NE(captureState.outputFrame[y * 8 + x], 216);
    DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_FALSE(gif.frames[1].transparent);
    EXPECT_EQ(gif.frames[1].width, 4);
    EXPECT_EQ(gif.frames[1].height, 5);
}

// A failed grab must leave both the stream and the reference as they were, or the next good grab
// would be compared with a picture never recorded.
TEST_F(DifferenceTest, FailedGrabTakesNoFrame) {
    MakeScreen(32, 8, 8, kGrey);
    auto screenRead = Fake().screen;
    Fake().screen = [](int, int, bool, JDibImage*) { return false; };
    Begin();
    const StreamSize headerSize = Size(stream);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Size(stream), headerSize);
    Fake().screen = screenRead;
    ASSERT_TRUE(Frame());
    // The failed step did not use up the first frame, so this one covers the full width instead of
    // only the differences.
    EXPECT_EQ(captureState.changedRect.width, 8); // the first frame is still whole
    Fake().screen = [](int, int, bool, JDibImage*) { return false; };
    Pixel(1, 1) = kRed;
    EXPECT_FALSE(Frame());
    // Index 9 is pixel (1, 1) on a screen 8 wide; it still equals its unchanged neighbour.
    EXPECT_EQ(captureState.referenceFrame[9], captureState.referenceFrame[0]); // nothing taken from it
}

// Palette screens use their indices directly, so a changed pixel may equal the marker and would
// vanish if that index stayed transparent.
class MarkerCollisionTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        Fake().palette = TestPalette();
        options.overlayBorder = 0;
    }
    // Every displayed pixel shows the screen's palette colour.
    void ExpectShowsScreen(const ShownFrame& frame) {
        // Holds only without the border and with screen values below 256, since each value selects
        // an rgb triple of the palette.
        for (int i = 0; i < screenWidth * screenHeight; ++i) {
            const std::uint8_t* rgb = &Fake().palette[3 * screen[i]];
            ASSERT_EQ(frame.picture[i], std::uint32_t(rgb[0] << 16 | rgb[1] << 8 | rgb[2])) << i;
        }
    }
};

// Row 0 occupies 0 to 15, so 16 is the lowest index free when 77 turns up as a colour. Once 16 is
// drawn as well, 17 is next. Each frame declares the marker in force when it was written, so the
// decoded frames show 16 and then 17.
TEST_F(MarkerCollisionTest, ChangeToTheMarkerMovesItToTheLowestFreeIndex) {
    MakeScreen(8, 16, 4, 0);
    for (int x = 0; x < 16; ++x) Pixel(x, 0) = x; // indices 0 to 15 in use
    FillRect(0, 1, 16, 4, 3);
    Begin();
    EXPECT_EQ(captureState.markerIndex, 77);
    ASSERT_TRUE(Frame());
    Pixel(4, 2) = 20;
    Pixel(9, 3) = 77; // collides with the marker
    ASSERT_TRUE(Frame());
    EXPECT_EQ(captureState.markerIndex, 16);
    EXPECT_EQ(captureState.transparentIndex, 16);
    Pixel(0, 3) = 16; // the new marker is a colour too: collides once more, in a later frame
    ASSERT_TRUE(Frame());
    EXPECT_EQ(captureState.markerIndex, 17);
    DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_TRUE(gif.frames[1].transparent);
    EXPECT_EQ(gif.frames[1].transparentIndex, 16);
    EXPECT_EQ(gif.frames[2].transparentIndex, 17);
    ExpectShowsScreen(gif.frames[2]);
    // The changed rectangle covers both changes.
    EXPECT_EQ(gif.frames[1].left, 4);
    // Changes at (4, 2) and (9, 3) give columns 4 to 9 and rows 2 to 3, so the rectangle is 6 by
    // 2.
    EXPECT_EQ(gif.frames[1].top, 2);
    EXPECT_EQ(gif.frames[1].width, 6);
    EXPECT_EQ(gif.frames[1].height, 2);
}

// With all 256 values on the screen no index is left to move to, so the marker stays 77 and
// transparency is dropped for this frame. The extra row 16 keeps its value 5 and shows that the
// rectangle still ends at the last changed row.
TEST_F(MarkerCollisionTest, FrameUsingAllIndicesIsWrittenWithoutTransparency) {
    MakeScreen(8, 16, 17, 5);
    Begin();
    ASSERT_TRUE(Frame());
    for (int i = 0; i < 256; ++i) Pixel(i % 16, i / 16) = i; // every index, 77 among them
    ASSERT_TRUE(Frame());
    EXPECT_EQ(captureState.markerIndex, 77);
    DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_FALSE(gif.frames[1].transparent);
    EXPECT_EQ(gif.frames[1].top, 0);
    EXPECT_EQ(gif.frames[1].height, 16); // every changed pixel counted; row 16 unchanged
    ExpectShowsScreen(gif.frames[1]);
}

// The whole first picture has the marker's value. Declaring that index transparent would leave the
// canvas undrawn, so transparency may only begin with the second frame, whose change has the value
// 2.
TEST_F(MarkerCollisionTest, FirstFrameContainingTheMarkerHasNoTransparency) {
    MakeScreen(8, 6, 6, 77);
    Begin();
    ASSERT_TRUE(Frame());
    Pixel(1, 1) = 2;
    ASSERT_TRUE(Frame());
    DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_FALSE(gif.frames[0].transparent);
    EXPECT_TRUE(gif.frames[1].transparent);
    ExpectShowsScreen(gif.frames[1]);
}

} // namespace
