#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "gif/gif_writer.h"
#include "tests/capture/capture_fixture.h"
#include "tests/gif/gif_check.h"
#include "tests/support/fake_seam.h"

namespace {

// Each step: the tick at which the frame is taken, and whether it was grabbed.
struct Step {
    std::uint32_t tick;
    bool grabbed;
};

class EmitFrameTest : public CaptureTest {
protected:
    // One changing frame per step; returns the decoded delays.
    std::vector<int> Record(const std::vector<Step>& steps) {
        MakeScreen(32, 8, 8, 0);
        Begin();
        int n = 0;
        for (const Step& step : steps) {
            Fake().tick = step.tick;
            // Inside the border, which would hide the change.
            Pixel(1 + n % 6, 1 + n / 6 % 6) = 0xFFFFFF - Pixel(1 + n % 6, 1 + n / 6 % 6);
            ++n;
            EXPECT_TRUE(Frame(step.grabbed));
        }
        return Delays();
    }

    // The delay of every frame, in hundredths, as a decoder reads the file.
    std::vector<int> Delays() {
        std::vector<int> delays;
        for (const ShownFrame& frame : Decode().frames) delays.push_back(frame.delay);
        return delays;
    }
};

TEST_F(EmitFrameTest, EachFrameHoldsUntilTheNextWasTaken) {
    struct Case {
        const char* what;
        bool timing;
        std::uint16_t period;
        std::vector<Step> steps;
        std::vector<int> delays;
    } cases[] = {
        {"250 ms apart", true, 250, {{1000, false}, {1250, false}, {1500, false}}, {25, 25, 25}},
        {"varying intervals", true, 333, {{0, false}, {120, false}, {5120, false}}, {12, 500, 33}},
        // 333 + 333 ms: 33 and 34 hundredths.
        {"a grabbed frame", true, 333, {{0, false}, {9000, true}}, {33, 34}},
        {"a pause after Stop", true, 100, {{0, false}, {100, false}, {60100, false}}, {10, 6000, 10}},
        // The cut-off part of a long pause is not carried on; 25 ms round to 3.
        {"longer than 655.35 s", true, 25, {{0, false}, {700000, false}}, {65535, 3}},
        {"across the tick's wrap", true, 50, {{0xFFFFFF00u, false}, {0x100, false}}, {51, 5}},
        {"timing off", false, 333, {{0, false}, {250, false}, {900, true}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        options.recordTiming = c.timing;
        options.framePeriodMs = c.period;
        EXPECT_EQ(Record(c.steps), c.delays) << c.what;
        TearDown();
    }
}

// Whole hundredths that add up: up to every frame, the delays are the time
// since the first frame rounded to the nearest hundredth, so 25 ms frames
// (40 fps) play at their speed, not as 20 ms ones.
TEST_F(EmitFrameTest, DelaysAddUpToTheElapsedTime) {
    struct Case {
        const char* what;
        std::uint16_t period;
        std::vector<std::uint32_t> ticks;
        std::vector<int> delays;
    } cases[] = {
        {"40 fps", 25, {0, 25, 50, 75, 100, 125, 150}, {3, 2, 3, 2, 3, 2, 3}},
        {"a timer running late and early", 25, {1000, 1026, 1049, 1077, 1101}, {3, 2, 3, 2, 3}},
        {"17 ms frames", 17, {0, 17, 34, 51, 68, 85}, {2, 1, 2, 2, 2, 1}},
        {"1 ms frames", 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        options.framePeriodMs = c.period;
        std::vector<Step> steps;
        for (std::uint32_t tick : c.ticks) steps.push_back({tick, false});
        const std::vector<int> delays = Record(steps);
        EXPECT_EQ(delays, c.delays) << c.what;
        int sum = 0;
        for (std::size_t k = 1; k < c.ticks.size(); ++k) {
            sum += delays[k - 1];
            EXPECT_EQ(sum, int((c.ticks[k] - c.ticks[0] + 5) / 10)) << c.what << ", before frame " << k;
        }
        TearDown();
    }
}

// A frame the stream cannot take is taken back whole: the stream is byte
// for byte what it was, the previous frame keeps its delay, and the file
// still decodes with every frame before it.
TEST_F(EmitFrameTest, AFrameTheStreamRefusesIsTakenBackWhole) {
    options.overlayBorder = 0;
    MakeScreen(32, 40, 30, 0x808080);
    Dispose(stream);
    // Room for the header, the first (flat) frame and little more.
    ResetAt(stream, std::numeric_limits<StreamSize>::max() - 1200, kStreamBlockSize);
    Begin();
    Fake().tick = 0;
    ASSERT_EQ(CaptureFrame(stream, options, true, false), FrameResult::Added);
    const StreamSize size = Size(stream);
    const std::vector<std::uint8_t> before = StreamBytes(stream);
    const bool dirty = IsDirty(stream);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) Pixel(x, y) = (x * 7919u + y * 104729u) * 2654435761u >> 8; // noise
    for (std::uint32_t tick : {500u, 900u}) {
        Fake().tick = tick;
        EXPECT_EQ(CaptureFrame(stream, options, false, false), FrameResult::StreamFull);
        EXPECT_EQ(Size(stream), size);
        EXPECT_EQ(IsDirty(stream), dirty);
        EXPECT_FALSE(AppendRefused(stream));
        EXPECT_EQ(StreamBytes(stream), before);
    }
    const DecodedAnimation shown = Decode();
    ASSERT_EQ(shown.frames.size(), 1u);
    EXPECT_EQ(shown.frames[0].delay, 33); // the frame period, not the 500 ms of the refused frame
    EXPECT_EQ(shown.frames[0].picture, std::vector<std::uint32_t>(40 * 30, 0x999999)); // grey, no noise
}

// A grab whose changes are not seen in the recorded picture writes nothing;
// the previous frame stays shown through its time.
TEST_F(EmitFrameTest, FrameShowingNothingNewIsNotWritten) {
    struct Case {
        const char* what;
        RecordingSize size;
        int x, y;
        std::uint32_t value;
    } cases[] = {
        {"a change only under the border", RecordingSize::Full, 0, 3, 0xFFFFFF},
        {"a change lost in the 25% block", RecordingSize::Quarter, 4, 4, 0x333333},
        {"a change lost in the 44% block", RecordingSize::FourNinths, 4, 4, 0x333333},
    };
    for (const Case& c : cases) {
        for (bool transparency : {true, false}) {
            SetUp();
            options.overlayBorder = 1;
            options.interframeTransparency = transparency;
            options.framePeriodMs = 100;
            source.recordingSize = c.size;
            MakeScreen(32, 12, 12, 0);
            Begin();
            Fake().tick = 1000;
            ASSERT_TRUE(Frame());
            Fake().tick = 1100;
            Pixel(c.x, c.y) = c.value;
            const std::uint32_t size = Size(stream);
            EXPECT_FALSE(Frame()) << c.what;
            EXPECT_EQ(Size(stream), size) << c.what;
            Fake().tick = 1350;
            FillRect(3, 6, 9, 9, 0xFF0000);
            EXPECT_TRUE(Frame()) << c.what;
            EXPECT_EQ(Delays(), (std::vector<int>{35, 10})) << c.what << " transparency " << transparency;
            TearDown();
        }
    }
}

TEST_F(EmitFrameTest, FrameAfterASavePatchesTheStreamNotTheSavedFile) {
    options.framePeriodMs = 200;
    MakeScreen(32, 8, 8, 0);
    Begin();
    Fake().tick = 0;
    ASSERT_TRUE(Frame());
    // The save sequence: trailer for the write only.
    const StreamSize size = Size(stream);
    GifWriteTrailer(stream);
    const std::vector<std::uint8_t> saved = StreamBytes(stream);
    TruncateTo(stream, size);

    Fake().tick = 3000;
    Pixel(1, 1) = 0xFFFFFF;
    ASSERT_TRUE(Frame());
    DecodedGif first = DecodeWithGiflib(saved);
    ASSERT_TRUE(first);
    GraphicsControlBlock gcb{};
    ASSERT_EQ(DGifSavedExtensionToGCB(first.get(), 0, &gcb), GIF_OK);
    EXPECT_EQ(gcb.DelayTime, 20); // what the saved file says: one frame period
    EXPECT_EQ(Delays(), (std::vector<int>{300, 20}));
}

TEST_F(EmitFrameTest, NewAnimationForgetsThePreviousFrame) {
    options.framePeriodMs = 100;
    MakeScreen(32, 8, 8, 0);
    Begin();
    ASSERT_TRUE(Frame());
    // Discard: the stream is cleared, the timing memory with it.
    EndAnimationCapture();
    Clear(stream);
    frameCount = 0;
    Begin();
    Fake().tick = 90000;
    ASSERT_TRUE(Frame());
    Fake().tick = 90500;
    Pixel(3, 3) = 0xFFFFFF;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Delays(), (std::vector<int>{50, 10}));
}

// Even without the discard step, a new animation's first frame patches
// nothing of the new stream. A one-bit animation's short header puts its
// delay bytes where the next, true-colour header holds its colour table.
TEST_F(EmitFrameTest, NewAnimationNeverPatchesAnOldOffset) {
    options.framePeriodMs = 100;
    MakeScreen(1, 8, 8, 0);
    Begin();
    ASSERT_TRUE(Frame());
    Dispose(stream);
    Reset(stream);
    animationMode = CaptureMode::NoMode;
    frameCount = 0;
    MakeScreen(32, 8, 8, 0);
    Begin();
    const std::vector<std::uint8_t> header = StreamBytes(stream);
    Fake().tick = 5000;
    ASSERT_TRUE(Frame());
    const std::vector<std::uint8_t> after = StreamBytes(stream);
    ASSERT_GT(after.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), after.begin()));
    EXPECT_EQ(Delays(), (std::vector<int>{10}));
}

} // namespace

namespace {

// All buffers live for the animation: frames, collisions and reductions
// included, the heap is not asked for anything (the stream's block has room).
TEST_F(EmitFrameTest, FramesAllocateNothing) {
    for (int size : {2, 0, 1}) {
        SetUp();
        Fake().palette = TestPalette();
        source.recordingSize = RecordingSize(size);
        MakeScreen(8, 60, 30, 3);
        Begin();
        ASSERT_TRUE(Frame());
        const long requests = Fake().heapRequests;
        for (int step = 1; step < 10; ++step) {
            FillRect(step, step, step + 9, step + 4, step == 5 ? captureState.markerIndex : std::uint32_t(step * 20));
            ASSERT_TRUE(Frame(step % 3 == 0));
        }
        EXPECT_EQ(Fake().heapRequests, requests) << "size " << size;
        TearDown();
    }
}

} // namespace
