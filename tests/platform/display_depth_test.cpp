// The display's depth and palette as the capture modes see them, read from
// the real screen (an Xvfb display under Wine in the test runs).
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "core/platform_seam.h"

namespace {

// The X depth of the display the test scripts started, when they did.
int XvfbDepth() {
    const char* depth = std::getenv("KINTAVO_SCREEN_DEPTH");
    return depth ? std::atoi(depth) : 0;
}

struct DepthCase {
    int xDepth;
    int depth;
    CaptureMode mode;
};

// A 24-bit X screen shows as 32 bits per pixel.
constexpr DepthCase kCases[] = {
    {24, 32, CaptureMode::TrueColour}, {16, 16, CaptureMode::TrueColour}, {8, 8, CaptureMode::EightBit}};

} // namespace

TEST(DisplayDepth, DecidesTheCaptureModeOfTheRealScreen) {
    int xDepth = XvfbDepth();
    if (!xDepth) GTEST_SKIP() << "display not started by the test scripts";
    const DepthCase* expected = nullptr;
    for (const DepthCase& c : kCases)
        if (c.xDepth == xDepth) expected = &c;
    ASSERT_NE(expected, nullptr) << "no expectation for X depth " << xDepth;

    EXPECT_EQ(JSeam().displayDepth(JSeam().user), expected->depth);
    animationMode = CaptureMode::NoMode;
    depthState = DepthState::Unknown;
    EXPECT_EQ(CheckRecordingDepth(), DepthState::Allowed);
    EXPECT_TRUE(RecordingAllowed());
    EXPECT_EQ(captureState.mode, expected->mode);
}

TEST(DisplayDepth, APaletteDisplayHandsOutItsSystemPalette) {
    if (XvfbDepth() != 8) GTEST_SKIP() << "needs an 8-bit display";
    std::uint8_t rgb[256 * 3];
    std::memset(rgb, 0x55, sizeof rgb);
    ASSERT_EQ(JSeam().systemPalette(JSeam().user, 0, 256, rgb), 256);
    // The static entries: black first, white last.
    EXPECT_EQ(rgb[0] | rgb[1] | rgb[2], 0);
    EXPECT_EQ(rgb[765] & rgb[766] & rgb[767], 255);
    // A partial read starts where asked.
    std::uint8_t last[3];
    ASSERT_EQ(JSeam().systemPalette(JSeam().user, 255, 1, last), 1);
    EXPECT_EQ(std::memcmp(last, rgb + 765, 3), 0);
    EXPECT_EQ(JSeam().systemPalette(JSeam().user, 255, 2, last), 0);
}
