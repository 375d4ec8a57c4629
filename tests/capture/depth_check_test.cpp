/*
 * Sets the fake display's depth, runs the depth check and compares the state it returns, the
 * capture mode and the messages passed to a hook. The fixture's hook stores its calls in a list,
 * so a test can tell a change that was reported from a repeat that stayed silent. The check weighs
 * the display's depth against the supported ones and against animationMode, the mode of the frames
 * already recorded. The last test goes on to the frame step and shows that it holds back by itself
 * at two bits.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/fake_seam.h"

namespace {

struct Shown {
    DepthState state;
    std::string message; // "" for no message
};

class DepthCheckTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        // The lambda captures nothing and finds the fixture through the user pointer.
        SetDepthChangeHook(
            [](void* user, DepthState state, const char* message) {
                // A std::string must not be built from a null pointer, so a call without a message
                // is stored as "".
                static_cast<DepthCheckTest*>(user)->shown.push_back({state, message ? message : ""});
            },
            this);
    }
    void TearDown() override {
        // The hook holds a pointer to this test object, which is gone after the test. Left set, a
        // later depth check would call into it.
        SetDepthChangeHook(nullptr, nullptr);
        CaptureTest::TearDown();
    }
    std::vector<Shown> shown;
};

std::string Unsupported(const char* count) {
    return std::string("Kintavo does not support recording at the current bit depth (") + count +
           " colours). Please change the monitor settings.";
}

// The count is that of the animation's mode, the one to go back to, and not that of the current
// display.
std::string Differing(const char* count) {
    return std::string("Kintavo animations cannot contain frames recorded at differing bit depths. To add more "
                       "frames to the current animation, please restore the monitor settings (to ") +
           count + " colours).";
}

TEST_F(DepthCheckTest, DepthsMapToModes) {
    // The order of the rows matters: 15 and 0 expect the mode that 32 left behind. Depth 2 is
    // refused as well, yet it has a mode of its own.
    struct Case {
        int depth;
        bool supported;
        CaptureMode mode;
    } cases[] = {{1, true, CaptureMode::OneBit},      {2, false, CaptureMode::TwoBit},
                 {4, true, CaptureMode::FourBit},     {8, true, CaptureMode::EightBit},
                 {16, true, CaptureMode::TrueColour}, {24, true, CaptureMode::TrueColour},
                 {32, true, CaptureMode::TrueColour}, {15, false, CaptureMode::TrueColour},
                 {0, false, CaptureMode::TrueColour}};
    for (const Case& c : cases) {
        Fake().depth = c.depth;
        EXPECT_EQ(UpdateCaptureMode(), c.supported) << c.depth;
        EXPECT_EQ(captureState.mode, c.mode) << c.depth; // unsupported depths keep the mode before them
    }
}

TEST_F(DepthCheckTest, FirstCheckAlwaysTakesEffectAndRepeatsStaySilent) {
    Fake().depth = 32;
    EXPECT_EQ(CheckRecordingDepth(), DepthState::Allowed);
    EXPECT_TRUE(RecordingAllowed());
    EXPECT_EQ(CheckRecordingDepth(), DepthState::Allowed);
    // The first check reports even an allowed depth; the second finds the same state and adds no
    // call.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].state, DepthState::Allowed);
    EXPECT_EQ(shown[0].message, "");
}

TEST_F(DepthCheckTest, UnsupportedDepthsNameTheirOwnColours) {
    // These counts come from the depth itself, as 2 to the power 7 is 128. The mode would not do:
    // 15 and 7 leave it at true colour, which reads "millions of".
    struct Case {
        int depth;
        const char* count;
    } cases[] = {{15, "thousands of"}, {2, "4"}, {7, "128"}, {48, "millions of"}};
    for (const Case& c : cases) {
        // Starting from an allowed depth makes the next check a change of state, so the hook is
        // called in each round.
        Fake().depth = 32;
        CheckRecordingDepth();
        shown.clear();
        Fake().depth = c.depth;
        EXPECT_EQ(CheckRecordingDepth(), DepthState::Unsupported) << c.depth;
        EXPECT_FALSE(RecordingAllowed());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, Unsupported(c.count));
    }
}

TEST_F(DepthCheckTest, DifferingDepthBlocksTheAnimationUntilRestored) {
    Fake().depth = 8;
    CheckRecordingDepth();
    animationMode = CaptureMode::EightBit; // the animation has frames at 256 colours
    Fake().depth = 16;
    EXPECT_EQ(CheckRecordingDepth(), DepthState::Differing);
    EXPECT_FALSE(RecordingAllowed());
    Fake().depth = 15; // still differing: the condition is unchanged, nothing new shown
    EXPECT_EQ(CheckRecordingDepth(), DepthState::Differing);
    Fake().depth = 8;
    EXPECT_EQ(CheckRecordingDepth(), DepthState::Allowed);
    EXPECT_TRUE(RecordingAllowed());
    // Allowed, Differing and Allowed again. Depth 15 is also unsupported, but the difference from
    // the animation takes precedence.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].state, DepthState::Differing);
    EXPECT_EQ(shown[1].message, Differing("256"));
    EXPECT_EQ(shown[2].state, DepthState::Allowed);
    EXPECT_EQ(shown[2].message, "");
}

TEST_F(DepthCheckTest, DepthChangeBeforeTheFirstFrameOnlyChangesTheMode) {
    Fake().depth = 8;
    CheckRecordingDepth();
    Fake().depth = 32;
    EXPECT_EQ(CheckRecordingDepth(), DepthState::Allowed);
    EXPECT_EQ(captureState.mode, CaptureMode::TrueColour);
    // The mode moved from 256 colours to true colour, but the state stayed Allowed, and the hook
    // follows the state alone.
    EXPECT_EQ(shown.size(), 1u);
}

// No screen read exists at two bits per pixel: even a frame step that ignores
// the depth check takes no frame and never asks the platform for pixels.
TEST_F(DepthCheckTest, TwoBitDisplayNeverRecords) {
    MakeScreen(2, 8, 8, 3);
    EXPECT_EQ(CheckRecordingDepth(), DepthState::Unsupported);
    EXPECT_EQ(captureState.mode, CaptureMode::TwoBit);
    EXPECT_EQ(shown.back().message, Unsupported("4"));
    BeginAnimationCapture(stream, {{0, 0, 8, 8}, RecordingSize::Full, 1, 1, "Anonymous"});
    EXPECT_EQ(captureState.grabImage, nullptr);
    // Taken after the header is written, so a single byte of a frame would show as a larger size.
    const StreamSize headerSize = Size(stream);
    EXPECT_EQ(CaptureFrame(stream, options, true, false), FrameResult::Unchanged);
    EXPECT_EQ(CaptureFrame(stream, options, true, true), FrameResult::Unchanged);
    EXPECT_EQ(grabs, 0);
    EXPECT_EQ(Size(stream), headerSize);
}

} // namespace
