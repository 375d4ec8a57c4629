// The main window: its class, its creation and placement, and how its
// procedure answers close requests, destruction and sizing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/app_handlers.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/framework.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window_procedures.h"
#include "tests/platform/framework_fixture.h"

namespace {

// Checks the main window by reading its class, styles and geometry back through the platform and
// by sending it messages. The tests that ask a window to close inside this process do so on a
// spare of the same class, so the framework's own main window stays for the next test. The quit
// tests share quitCalls and quitUserData, which CountQuit writes, and set the count to zero before
// they send anything. TearDown clears away the spare and any quit message it caused.
class MainWindowTest : public FrameworkTest {
  protected:
    // A second window of the main window's class, free to be destroyed.
    HWND CreateSpareMainWindow() {
        spare_ = CreateWindowExA(0, kMainWindowClass, "spare", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        return spare_;
    }
    void TearDown() override {
        // A close test may already have destroyed the spare, so the handle is checked before it is
        // used.
        if (spare_ && IsWindow(spare_)) DestroyWindow(spare_);
        MSG message;
        // Destroying a window of this class can post WM_QUIT; left in the queue, it would end the
        // next message loop run on this thread. The removal therefore comes after DestroyWindow.
        PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        FrameworkTest::TearDown();
    }
    HWND spare_ = nullptr;
};

// Windows of the main window's class that this thread owns (other programs
// in the same Wine prefix may show theirs).
BOOL CALLBACK CountMainWindow(HWND window, LPARAM counter) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, kMainWindowClass) == 0) ++*reinterpret_cast<int*>(counter);
    // TRUE keeps the enumeration going, so a second main window would be counted too.
    return TRUE;
}

// EnumThreadWindows calls back before it returns, so the address of the local count stays valid
// throughout.
int MainWindowsOfThisThread() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountMainWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

int quitCalls = 0;
void* quitUserData = nullptr;
void CountQuit(void* userData) {
    ++quitCalls;
    quitUserData = userData;
}

// A wide class: titles reach the window whole, whatever their characters.
TEST_F(MainWindowTest, ClassIsRegisteredWithTheMainProcedure) {
    WNDCLASSW info{};
    ASSERT_TRUE(GetClassInfoW(GetModuleHandleA(nullptr), L"JMainWindow", &info));
    EXPECT_EQ(info.lpfnWndProc, &J__MainWindow);
    EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_OWNDC));
    // Room for the one 32-bit value at offset 0, which the creation test reads with
    // GetWindowLongA.
    EXPECT_EQ(info.cbWndExtra, 4);
    // A class may name a system colour plus one in place of a brush handle.
    EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    EXPECT_NE(info.hIcon, nullptr);
    EXPECT_NE(info.hCursor, nullptr);
}

// The window procedure is exported under its plain name.
TEST_F(MainWindowTest, ProcedureIsExportedByName) {
    FARPROC exported = GetProcAddress(GetModuleHandleA(nullptr), "J__MainWindow");
    EXPECT_EQ(reinterpret_cast<void*>(exported), reinterpret_cast<void*>(&J__MainWindow));
}

TEST_F(MainWindowTest, IsCreatedParkedRightOfTheScreenWithItsCaption) {
    const JDesktop* desktop = JTheDesktop();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->kind, 3);
    HWND window = desktop->mainWindow;
    ASSERT_TRUE(IsWindow(window));
    char text[100] = {};
    GetClassNameA(window, text, sizeof text);
    EXPECT_STREQ(text, "JMainWindow");
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "Kintavo");
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(desktop->screenWidth, screenWidth);
    EXPECT_EQ(desktop->screenHeight, screenHeight);
    RECT outer;
    GetWindowRect(window, &outer);
    // On a screen 1024 wide the left edge is at 1034: the window has WS_VISIBLE, yet lies wholly
    // past the right edge of the primary screen.
    EXPECT_EQ(outer.left, screenWidth + 10);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right - outer.left, screenWidth);
    EXPECT_EQ(outer.bottom - outer.top, screenHeight);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_EQ(GetWindowLongA(window, 0), 0); // no JWindow behind it
}

TEST_F(MainWindowTest, SecondStartDoesNothing) {
    const JDesktop* desktop = JTheDesktop();
    HWND window = desktop->mainWindow;
    int showCommand = JStartupValues().showCommand;
    // Both the command line and the show command differ from the first start's, so a second start
    // that overwrote either would be noticed below.
    JStartFramework(GetModuleHandleA(nullptr), nullptr, "other", showCommand + 1);
    EXPECT_EQ(JTheDesktop(), desktop);
    EXPECT_EQ(JTheDesktop()->mainWindow, window);
    EXPECT_EQ(JStartupValues().showCommand, showCommand);
    EXPECT_STRNE(JStartupValues().commandLine, "other");
    EXPECT_EQ(MainWindowsOfThisThread(), 1); // no second main window
}

struct LayoutCase {
    int mode;
    DWORD style;
    int x;
};

// On an 800 by 600 screen mode 1 gives x = 800 + 10 = 810, while modes 0 and 2 start at 0. Only
// mode 0 has the sizing border and the maximize box.
TEST_F(MainWindowTest, ModeDecidesStyleAndPlacement) {
    constexpr DWORD fixed = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    constexpr LayoutCase cases[] = {
        {0, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0},
        {1, fixed, 810},
        {2, fixed, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.mode);
        JMainWindowLayout layout = JMainWindowLayoutFor(c.mode, 800, 600);
        EXPECT_EQ(layout.style, c.style);
        EXPECT_EQ(layout.x, c.x);
        EXPECT_EQ(layout.y, 0);
        EXPECT_EQ(layout.width, 800);
        EXPECT_EQ(layout.height, 600);
    }
}

TEST_F(MainWindowTest, CloseBoxRunsTheQuitHandlerInsteadOfClosing) {
    HWND window = CreateSpareMainWindow();
    ASSERT_TRUE(window);
    quitCalls = 0;
    // The address of quitCalls serves only as a recognisable pointer to compare afterwards.
    JSetAppHandler(JAppSlot::Quit, CountQuit, &quitCalls);
    // Each of the two messages must count once. If SC_CLOSE also went on to the platform, that
    // would send a WM_CLOSE of its own and the total would be 3, not 2.
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(quitCalls, 2);
    EXPECT_EQ(quitUserData, &quitCalls); // handed back unchanged
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(JEventLoop().running);
}

TEST_F(MainWindowTest, CloseWithoutQuitHandlerDestroysAndEndsTheLoop) {
    HWND window = CreateSpareMainWindow();
    ASSERT_TRUE(window);
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(JEventLoop().running);
    MSG message;
    // PM_REMOVE takes the quit message out of the queue as well as proving that it was posted,
    // with exit code 0.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(MainWindowTest, TrackingSizeIsHeldBetweenTheMinimumAndTheScreen) {
    HWND window = CreateSpareMainWindow();
    ASSERT_TRUE(window);
    // The message is sent by hand with a zeroed structure, so the limits read back were filled in
    // while it was handled.
    MINMAXINFO info{};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 250);
    EXPECT_EQ(info.ptMinTrackSize.y, 250);
    EXPECT_EQ(info.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(info.ptMaxTrackSize.y, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(MainWindowTest, GeometryHalvesStayConsistent) {
    JFrameGeometry g = JResetGeometry();
    EXPECT_EQ(g.contentLeft, 32767);
    EXPECT_EQ(g.outerHeight, 32767);
    EXPECT_EQ(g.rightBorder, 0);
    // The last four values are the top, left, bottom and right borders. The outer frame is thus
    // left 100 - 4 = 96, top 50 - 30 = 20, width 300 + 4 + 6 = 310 and height 200 + 30 + 5 = 235.
    g = {100, 50, 300, 200, 0, 0, 0, 0, 30, 4, 5, 6};
    JDeriveOuterFromContent(g);
    EXPECT_EQ(g.outerLeft, 96);
    EXPECT_EQ(g.outerTop, 20);
    EXPECT_EQ(g.outerWidth, 310);
    EXPECT_EQ(g.outerHeight, 235);
    // Clearing the content half makes sure the values checked next were computed from the outer
    // half, not left over.
    g.contentLeft = g.contentTop = g.contentWidth = g.contentHeight = 0;
    JDeriveContentFromOuter(g);
    EXPECT_EQ(g.contentLeft, 100);
    EXPECT_EQ(g.contentTop, 50);
    EXPECT_EQ(g.contentWidth, 300);
    EXPECT_EQ(g.contentHeight, 200);
}

// After JEndFramework the main window's procedure is inert: its close box
// closes it the platform's way, without the quit handler, and its
// destruction no longer stops the loop. Runs in a child process, since the
// framework cannot be started again.
TEST(MainWindowDeathTest, ShuttingDownPassesEveryMessageToThePlatform) {
    // The window handle is taken before JEndFramework, so the check needs nothing from the desktop
    // afterwards. The child must both exit with 0 and print the expected line; on a failure that
    // line shows which of the three conditions broke.
    EXPECT_EXIT(
        {
            JStartFramework(GetModuleHandleA(nullptr), nullptr, "kintavo.exe", SW_SHOWNOACTIVATE);
            quitCalls = 0;
            JSetAppHandler(JAppSlot::Quit, CountQuit, nullptr);
            HWND window = JTheDesktop()->mainWindow;
            JEndFramework();
            SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            bool inert = quitCalls == 0 && !IsWindow(window) && JEventLoop().running;
            std::fprintf(stderr, "quit calls %d, window %d, running %d\n", quitCalls, IsWindow(window) ? 1 : 0,
                         JEventLoop().running ? 1 : 0);
            std::exit(inert ? 0 : 1);
        },
        testing::ExitedWithCode(0), "quit calls 0, window 0, running 1");
}

} // namespace
