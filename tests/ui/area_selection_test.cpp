// Choosing the capture area on the real platform: the full-screen window
// takes the keys, refuses to close, and the keyboard path (Space, arrows,
// Space) selects from the first pointer position to the last.
#include "ui/area_selection.h"

#include <windows.h>

#include "app/area_outline.h"
#include "app/capture_area.h"
#include "platform/input/input_routing.h"
#include "platform/loop/event_loop.h"
#include "platform/windows/window.h"
#include "tests/platform/framework_fixture.h"

namespace {

class AreaSelectionTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        InitCaptureArea();
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave the selection open, so it is ended here
        // while the framework still runs.
        if (SelectingArea() || DraggingArea()) EndAreaSelection();
        ResetAreaOutline();
        FrameworkTest::TearDown();
    }
    // Event passes (timer tasks included) for `ms` milliseconds.
    static void Serve(DWORD ms) {
        // The unsigned difference stays right when the tick count wraps round to zero.
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) JEventPass(nullptr);
    }
    // Calls the key handler directly, with no queued message, then serves passes for 150 ms so
    // that timer tasks can run before the next key. The modal window is looked up anew for each
    // key.
    static void Key(std::uint8_t character) {
        JWindow* window = JModalWindow();
        AreaKeyHandler(window, JKeyEvent{character, character, 0}, 0, 0);
        Serve(150);
    }
};

} // namespace

TEST_F(AreaSelectionTest, TheKeyboardSelectsFromTheFirstPointerPositionToTheLast) {
    // Set before the selection begins, since the expected left and top are this position.
    SetCursorPos(200, 150);
    BeginAreaSelection();
    ASSERT_TRUE(SelectingArea());
    JWindow* window = JModalWindow();
    ASSERT_NE(window, nullptr) << "the selection window is the modal window";
    JRequestClose(window);
    EXPECT_EQ(JModalWindow(), window) << "the close command does not close it";
    Serve(100);
    Key(' ');
    EXPECT_TRUE(DraggingArea());
    // Three steps right and one left come to 200 + 3 - 1 = 202, and two down to 152. The right and
    // bottom edges lie one past the last position, hence 203 and 153.
    for (std::uint8_t key : {kKeyRight, kKeyRight, kKeyRight, kKeyDown, kKeyDown, kKeyLeft}) Key(key);
    Key(' ');
    EXPECT_FALSE(DraggingArea() || SelectingArea());
    EXPECT_EQ(JModalWindow(), nullptr);
    EXPECT_EQ(captureArea.left, 200);
    EXPECT_EQ(captureArea.top, 150);
    EXPECT_EQ(captureArea.right, 203);
    EXPECT_EQ(captureArea.bottom, 153);
}

TEST_F(AreaSelectionTest, EscapeBeforeADragKeepsTheArea) {
    // A copy, so that the checks at the end compare against the area as it was before the
    // selection.
    const JRect before = captureArea;
    SetCursorPos(50, 60);
    BeginAreaSelection();
    Serve(100);
    Key(kKeyEscape);
    EXPECT_FALSE(SelectingArea());
    EXPECT_EQ(JModalWindow(), nullptr);
    EXPECT_EQ(OutlineShowCount(), 0);
    EXPECT_EQ(captureArea.left, before.left);
    EXPECT_EQ(captureArea.right, before.right);
    EXPECT_EQ(captureArea.bottom, before.bottom);
}
