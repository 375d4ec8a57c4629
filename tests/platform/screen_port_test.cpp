// The screen port's layer: shown only where something is drawn, read back by
// JCopyBits, wiped by a screen repaint, and never taken for the front window.
#include <gtest/gtest.h>

#include "platform/graphics/bitmaps.h"
#include "platform/graphics/copy_bits.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"
#include "platform/input/input_routing.h"
#include "platform/screen/screen_port.h"
#include "platform/windows/activation.h"
#include "tests/platform/graphics_test_support.h"
#include "tests/platform/window_fixture.h"

namespace {

class ScreenPortTest : public WindowTest {
  protected:
    // Tests of the recorder earlier in the process may leave the outline on
    // the layer: each test here starts from a wiped one.
    void SetUp() override {
        WindowTest::SetUp();
        JRepaintScreen();
    }
    void TearDown() override {
        JRepaintScreen();
        WindowTest::TearDown();
    }
};

void FillOnScreen(const JRect& rect, JPixelMode mode) {
    JMakeScreenPortCurrent();
    JSelectState(JStates().defaultState);
    JSetPixelMode(mode);
    JFillRect(rect);
    JReleasePort();
}

TEST_F(ScreenPortTest, TheLayerShowsWhereDrawnAndNotXorTwiceHidesItAgain) {
    ASSERT_EQ(JShownScreenLayerWindows(), 0);
    FillOnScreen({500, 500, 510, 540}, JPixelMode::NotXor);
    EXPECT_EQ(JShownScreenLayerWindows(), 1);
    FillOnScreen({500, 500, 510, 540}, JPixelMode::NotXor);
    EXPECT_EQ(JShownScreenLayerWindows(), 0);
}

TEST_F(ScreenPortTest, CopiesFromTheScreenPortReadTheLayer) {
    FillOnScreen({300, 300, 304, 304}, JPixelMode::NotXor); // the stripe colour
    Canvas saved(8, 8);
    JCopyBits(JScreenPort(), {300, 300, 308, 308}, {0, 0, 8, 8}, JTransferMode::Copy);
    EXPECT_EQ(JGetPixel(1, 1), JScreenStripeColour());
    EXPECT_FALSE(JGetPixel(6, 6) == JScreenStripeColour()); // transparent there
    JReleasePort();
    // Putting back what was read leaves the layer as it was; erasing the fill
    // then hides it.
    JMakeScreenPortCurrent();
    JCopyBits(saved.bitmap(), {0, 0, 8, 8}, {300, 300, 308, 308}, JTransferMode::Copy);
    JReleasePort();
    EXPECT_GE(JShownScreenLayerWindows(), 1);
    FillOnScreen({300, 300, 304, 304}, JPixelMode::NotXor);
    EXPECT_EQ(JShownScreenLayerWindows(), 0);
}

TEST_F(ScreenPortTest, ARepaintOfTheScreenWipesTheLayer) {
    FillOnScreen({100, 100, 102, 400}, JPixelMode::Copy);
    EXPECT_EQ(JShownScreenLayerWindows(), 1);
    JRepaintScreen();
    EXPECT_EQ(JShownScreenLayerWindows(), 0);
}

TEST_F(ScreenPortTest, TheLayerIsNeverTakenForTheFrontWindow) {
    JWindow* popup = Track(JCreateWindow(nullptr, "Popup", kWindowPopup, 40, 40, 200, 100));
    JShowWindowInFront(popup);
    FillOnScreen({0, 0, 2, 2000}, JPixelMode::Copy); // a band over the whole height, above it
    ASSERT_EQ(JShownScreenLayerWindows(), 1);
    JUpdateActivation();
    EXPECT_EQ(JActiveWindow(), popup);
}

} // namespace
