// A heap that fails from a chosen allocation on while a frame is written:
// the stream refuses to grow, the frame is taken back whole, and what was
// recorded before stays a complete animation that giflib and Pillow decode.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "tests/capture/capture_fixture.h"
#include "tests/gif/gif_check.h"
#include "tests/gif/pillow_frames.h"
#include "tests/support/fake_seam.h"

namespace {

class MemoryFullTest : public CaptureTest {
protected:
    // Colours of the cube, so a decoded picture equals the screen.
    static std::uint32_t CubeColour(std::uint32_t n) {
        return (n % 6 * 51) << 16 | (n / 6 % 6 * 51) << 8 | (n / 36 % 6 * 51);
    }
    void Scatter(std::uint32_t seed) {
        for (std::uint32_t& p : screen) {
            seed = seed * 1664525u + 1013904223u;
            p = CubeColour(seed >> 7);
        }
    }
    std::vector<std::uint32_t> Screen() const { return screen; }

    // The file decodes alike in both decoders and shows `pictures` in turn.
    void ExpectShows(const std::vector<std::vector<std::uint32_t>>& pictures, const std::vector<int>& delays) {
        const DecodedAnimation shown = Decode();
        ASSERT_EQ(shown.frames.size(), pictures.size());
        const std::vector<std::string> pillow = PillowFrames(SavedFile());
        ASSERT_EQ(pillow.size(), pictures.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(shown.frames[i].picture, pictures[i]) << "giflib, frame " << i;
            EXPECT_EQ(pillow[i], RgbHex(pictures[i])) << "Pillow, frame " << i;
            EXPECT_EQ(shown.frames[i].delay, delays[i]) << "frame " << i;
        }
    }
};

TEST_F(MemoryFullTest, AFrameIsTakenBackWholeWhereverTheHeapFails) {
    // Small blocks: a noise frame needs many, so the heap can fail at each.
    constexpr std::uint32_t kBlock = 512;
    int refusedRuns = 0;
    for (long grantedBlocks = 0;; ++grantedBlocks) {
        SCOPED_TRACE(grantedBlocks);
        SetUp();
        options.overlayBorder = 0;
        MakeScreen(32, 40, 24, CubeColour(1));
        Dispose(stream);
        ResetAt(stream, 0, kBlock);
        Begin();
        Fake().tick = 0;
        ASSERT_TRUE(Frame());
        const std::vector<std::uint32_t> first = Screen();
        Fake().tick = 100;
        FillRect(3, 4, 20, 9, CubeColour(77));
        ASSERT_TRUE(Frame());
        const std::vector<std::uint32_t> second = Screen();
        const StreamSize size = Size(stream);
        const bool dirty = IsDirty(stream);
        const std::vector<std::uint8_t> before = StreamBytes(stream);

        Fake().failAfter = grantedBlocks; // the next blocks, then nothing
        Fake().tick = 250;
        Scatter(7);
        const FrameResult result = CaptureFrame(stream, options, false, false);
        if (result == FrameResult::Added) { // the frame needed no more blocks than granted
            EXPECT_GT(refusedRuns, 2);
            TearDown();
            break;
        }
        ++refusedRuns;
        ASSERT_EQ(result, FrameResult::MemoryFull);
        EXPECT_EQ(Size(stream), size);
        EXPECT_EQ(IsDirty(stream), dirty);
        EXPECT_EQ(StreamBytes(stream), before);
        // Still no memory: the next step adds nothing either, and a save
        // (its trailer too) still writes every frame recorded.
        Fake().tick = 300;
        EXPECT_EQ(CaptureFrame(stream, options, false, false), FrameResult::MemoryFull);
        EXPECT_EQ(StreamBytes(stream), before);
        ExpectShows({first, second}, {10, 33});

        // Memory again: the frame after a taken-back one is written whole,
        // so the picture is right although the comparison had run ahead.
        Fake().failAfter = -1;
        Fake().tick = 400;
        FillRect(0, 0, 1, 1, CubeColour(200));
        ASSERT_EQ(CaptureFrame(stream, options, false, false), FrameResult::Added);
        EXPECT_EQ(captureState.changedRect.width, 40);
        ExpectShows({first, second, Screen()}, {10, 30, 33});
        TearDown();
    }
}

} // namespace
