// The panel window over the main window's content, and the main window's
// slide in from the right edge of the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/panel_layout.h"
#include "platform/loop/event_loop.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "tests/platform/window_fixture.h"
#include "ui/panel_window.h"
#include "views/box_view.h"

namespace {

class PanelWindowTest : public WindowTest {
protected:
    void TearDown() override {
        StopFrameSlide();
        JSetMainWindowMinSize(250, 250);
        WindowTest::TearDown();
    }

    // A panel whose root holds a box of 180 by 300, at the inset.
    JWindow* Panel() {
        JWindow* panel = Track(NewPanelWindow());
        root = JNewRootView(&JBoxView, panel, kPanelInset, kPanelInset);
        JSetBoxFrame(root, false);
        JView* content = JNewView(&JBoxView, root);
        JSetViewSize(content, 180, 300);
        JShowView(root);
        return panel;
    }

    // Event passes until the slide has ended (or `limitMs` have passed).
    static void RunSlide(DWORD limitMs = 5000) {
        const DWORD start = GetTickCount();
        while (FrameSlideRunning() && GetTickCount() - start < limitMs) {
            JEventPass(nullptr);
            Sleep(1);
        }
    }

    JView* root = nullptr;
};

TEST_F(PanelWindowTest, MainWindowSlidesInAndRestsFivePixelsFromTheTopRightCorner) {
    JWindow* panel = Panel();
    ParkMainWindow();
    FitPanelWindowTo(panel, root);
    EXPECT_EQ(panel->geometry.contentWidth, 186);
    EXPECT_EQ(panel->geometry.contentHeight, 306);
    ShowPanelAndSlideIn(panel);

    HWND main = JTheDesktop()->mainWindow;
    RECT outer{};
    GetWindowRect(main, &outer);
    EXPECT_EQ(outer.left, JTheDesktop()->screenWidth); // starts at the right edge
    EXPECT_TRUE(IsWindowVisible(main));
    RunSlide();
    ASSERT_FALSE(FrameSlideRunning());

    GetWindowRect(main, &outer);
    EXPECT_EQ(outer.right, JTheDesktop()->screenWidth - 5);
    EXPECT_EQ(outer.top, 5);
    RECT content{};
    GetClientRect(main, &content);
    EXPECT_EQ(content.right, 186);
    EXPECT_EQ(content.bottom, 306);
    // The panel's content lies exactly over the main window's.
    POINT mainOrigin{0, 0}, panelOrigin{0, 0};
    ClientToScreen(main, &mainOrigin);
    ClientToScreen(panel->handle, &panelOrigin);
    EXPECT_EQ(panelOrigin.x, mainOrigin.x);
    EXPECT_EQ(panelOrigin.y, mainOrigin.y);
}

TEST_F(PanelWindowTest, EscapeStopsTheSlideWhereItIs) {
    JWindow* panel = Panel();
    ParkMainWindow();
    FitPanelWindowTo(panel, root);
    ShowPanelAndSlideIn(panel);
    const int start = JTheDesktop()->screenWidth;
    const DWORD begun = GetTickCount();
    while (JTheDesktop()->originX > start - 30 && GetTickCount() - begun < 5000) {
        JEventPass(nullptr);
        Sleep(1);
    }
    JKeyEvent escape{kKeyEscape, kKeyEscape, 0};
    panel->handlers[static_cast<int>(JWindowEvent::keyDown)].key(panel, escape, 0, 0);
    EXPECT_FALSE(FrameSlideRunning());
    const int stopped = JTheDesktop()->originX;
    const DWORD after = GetTickCount();
    while (GetTickCount() - after < 100) JEventPass(nullptr);
    EXPECT_EQ(JTheDesktop()->originX, stopped);
    EXPECT_GT(stopped, JTheDesktop()->screenWidth - 186 - 20);
}

} // namespace
