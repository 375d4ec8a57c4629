// Framework windows under Wine: classes, creation and binding, geometry and
// placement, showing and closing, activation and the system menu.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/graphics/draw_state.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/text_drawing.h"
#include "platform/input/input_routing.h"
#include "platform/windows/activation.h"
#include "platform/windows/desktop.h"
#include "platform/windows/screen_listeners.h"
#include "platform/windows/window_procedures.h"
#include "tests/platform/window_fixture.h"

namespace {

using E = JWindowEvent;

// The title's width in the window-title text state.
int TitleWidth(const char* title) {
    // The port has to be current and the title state selected before measuring, because the width
    // depends on both. The port is released again so that no test inherits it.
    JMakeDesktopPortCurrent();
    JSelectState(JStates().titleTextState);
    int width = JTextExtent(title).right;
    JReleasePort();
    return width;
}

// GetClientRect gives a rectangle that starts at 0,0. Mapping it as two points, left-top and
// right-bottom, to a null window turns both into screen coordinates, so tests can compare the
// platform's own view with the geometry kept in JWindow.
RECT ClientOnScreen(HWND handle) {
    RECT client;
    GetClientRect(handle, &client);
    MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

TEST_F(WindowTest, ClassesComeFromStrings102And103) {
    struct Case {
        const char* name;
        const wchar_t* wideName; // wide classes, as the windows' texts are
        bool background;
    };
    constexpr Case kCases[] = {{"JChildWindow", L"JChildWindow", true}, {"JChildWindow-0", L"JChildWindow-0", false}};
    for (const Case& c : kCases) {
        WNDCLASSW info{};
        // Stops the test if the class is not registered, since the checks below would otherwise
        // judge a zeroed structure.
        ASSERT_TRUE(GetClassInfoW(GetModuleHandleA(nullptr), c.wideName, &info)) << c.name;
        EXPECT_EQ(info.lpfnWndProc, &J__ChildWindow) << c.name;
        // These four bytes hold the JWindow pointer, which the next test reads back with
        // GetWindowLongA at offset 0. That is room for a 32-bit pointer.
        EXPECT_EQ(info.cbWndExtra, 4) << c.name;
        EXPECT_EQ(info.hbrBackground != nullptr, c.background) << c.name;
        EXPECT_EQ(info.hIcon, nullptr) << c.name; // icons 200 and 210 are not the program's
    }
    WNDCLASSA none{};
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "JChildWindow-1", &none));
    // The executable must export the window procedure under its plain name, and the export must be
    // the very function the classes use.
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "J__ChildWindow")),
              reinterpret_cast<void*>(&J__ChildWindow));
}

TEST_F(WindowTest, NewWindowIsHalfTheMainWindowCentredAndBoundFromItsFirstMessage) {
    // The expected sizes follow from this placement: 640 / 2 = 320 and 480 / 2 = 240. The halves
    // are taken from the main window's outer size but become the new window's content size,
    // without its borders.
    PlaceMainWindow(0, 0, 640, 480);
    const JDesktop* desktop = JTheDesktop();
    ASSERT_EQ(desktop->geometry.outerWidth, 640);
    ASSERT_EQ(desktop->geometry.outerHeight, 480);
    JWindow* window = Track(JNewWindow(nullptr, "Options", 0));
    EXPECT_EQ(window->kind, 1);
    EXPECT_EQ(reinterpret_cast<JWindow*>(GetWindowLongA(window->handle, 0)), window);
    EXPECT_EQ(JWindowOfHandle(window->handle), window);
    const JFrameGeometry& g = window->geometry;
    EXPECT_EQ(g.contentWidth, 320);
    EXPECT_EQ(g.contentHeight, 240);
    // Centred on the main window's content, as the platform sees it too.
    const JFrameGeometry& d = desktop->geometry;
    // The outer frame is centred, not the content. If the desktop's content began at 4 and was 632
    // wide, an outer width of 328 would give 4 + 316 - 164 = 156. Each half is rounded on its own,
    // so a rearranged formula can be a pixel off for odd sizes.
    EXPECT_EQ(g.outerLeft, d.contentLeft + d.contentWidth / 2 - g.outerWidth / 2);
    EXPECT_EQ(g.outerTop, d.contentTop + d.contentHeight / 2 - g.outerHeight / 2);
    RECT client = ClientOnScreen(window->handle);
    EXPECT_EQ(client.left, g.contentLeft);
    EXPECT_EQ(client.top, g.contentTop);
    EXPECT_EQ(client.right - client.left, 320);
    EXPECT_EQ(client.bottom - client.top, 240);
    EXPECT_EQ(window->minWidth, TitleWidth("Options") + 60);
    EXPECT_EQ(window->minHeight, 65);
    // Creation leaves the window hidden and uncounted; showing it is a separate step.
    EXPECT_FALSE(IsWindowVisible(window->handle));
    EXPECT_EQ(window->showCount, 0);
}

// A titled window's minimum width follows its title, with 60 pixels added, or 128 when it is
// resizable. Both popup kinds ignore the title and stop at 10 by 10.
TEST_F(WindowTest, DefaultMinimumSizesByKind) {
    struct Case {
        std::uint32_t flags;
        int width, height;
    };
    const Case kCases[] = {
        {0, TitleWidth("Sizes") + 60, 65},
        {kWindowResizable, TitleWidth("Sizes") + 128, 65},
        {kWindowPopup, 10, 10},
        {kWindowPopupAlt, 10, 10},
    };
    for (const Case& c : kCases) {
        // Asks for 5 by 5, which is below each minimum in the table, so the geometry read below is
        // the corrected size; a popup goes from 5 to 10.
        JWindow* window = Track(JCreateWindow(nullptr, "Sizes", c.flags, 100, 100, 5, 5));
        EXPECT_EQ(window->minWidth, c.width) << c.flags;
        EXPECT_EQ(window->minHeight, c.height) << c.flags;
        // Created smaller than its minimum, it grew to it.
        EXPECT_EQ(window->geometry.contentWidth, c.width) << c.flags;
        EXPECT_EQ(window->geometry.contentHeight, c.height) << c.flags;
    }
}

// The limit acts on the content's top left corner, not on how much stays visible. At -100 a 200
// pixel wide window would still show a part of itself, yet it is moved to the desktop's
// contentLeft + 5. Free placement lifts the limit, for popups as well.
TEST_F(WindowTest, MoveToMinus100KeepsFivePixelsInsideUnlessFreePlacement) {
    PlaceMainWindow(0, 0, 640, 480);
    const JFrameGeometry& d = JTheDesktop()->geometry;
    struct Case {
        std::uint32_t flags;
        int x, y;
    };
    const Case kCases[] = {
        {0, d.contentLeft + 5, d.contentTop + 5},
        {kWindowFreePlacement, -100, -100},
        {kWindowPopup, d.contentLeft + 5, d.contentTop + 5},
        {kWindowPopup | kWindowFreePlacement, -100, -100},
    };
    for (const Case& c : kCases) {
        JWindow* window = Track(JCreateWindow(nullptr, "Move", c.flags, 50, 50, 200, 100));
        JMoveWindow(window, -100, -100);
        EXPECT_EQ(window->geometry.contentLeft, c.x) << c.flags;
        EXPECT_EQ(window->geometry.contentTop, c.y) << c.flags;
        EXPECT_EQ(window->geometry.contentWidth, 200) << c.flags;
        // Asks Windows where the window really is, so that a corrected geometry with an
        // uncorrected platform window would fail.
        RECT client = ClientOnScreen(window->handle);
        EXPECT_EQ(client.left, c.x) << c.flags; // the main window's origin is the screen's
        EXPECT_EQ(client.top, c.y) << c.flags;
    }
}

TEST_F(WindowTest, ProgramResizeIsQuietWhileAPlatformResizeCallsResized) {
    JWindow* window = Track(JCreateWindow(nullptr, "Resize", kWindowResizable, 40, 40, 300, 200));
    RecordHandlers(window);
    JSizeWindow(window, 350, 250);
    EXPECT_EQ(window->geometry.contentWidth, 350);
    // A size set through JSizeWindow is not reported back to the handler, so callers must do their
    // own follow-up work.
    EXPECT_EQ(CallsOf(window, E::resized), 0);
    // As when the user drags the border: the platform changes the size.
    SetWindowPos(window->handle, nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The queue need not be drained first: SetWindowPos sends its messages before it returns, so
    // the handler has already run.
    EXPECT_EQ(CallsOf(window, E::resized), 1);
    // SetWindowPos sizes the whole window, while JSizeWindow above took a content size. With
    // borders of 4 pixels, 420 would leave 412 for the content.
    EXPECT_EQ(window->geometry.outerWidth, 420);
    EXPECT_EQ(window->geometry.contentWidth, 420 - window->geometry.leftBorder - window->geometry.rightBorder);
}

TEST_F(WindowTest, SizesAreClampedAndTheTrackingSizeIsLimited) {
    JWindow* window = Track(JCreateWindow(nullptr, "Clamp", kWindowResizable, 40, 40, 300, 200));
    // Both limits apply to the content, on each axis: 1000 by 1000 is cut to 400 by 300, and later
    // 10 by 10 is raised to 350 by 250.
    JSetMaxSize(window, 400, 300);
    JSizeWindow(window, 1000, 1000);
    EXPECT_EQ(window->geometry.contentWidth, 400);
    EXPECT_EQ(window->geometry.contentHeight, 300);
    JSetMinSize(window, 350, 250);
    JSizeWindow(window, 10, 10);
    EXPECT_EQ(window->geometry.contentWidth, 350);
    EXPECT_EQ(window->geometry.contentHeight, 250);
    MINMAXINFO info{};
    // Windows uses this message to learn how far a border may be dragged, and it expects sizes of
    // the whole window. The borders are therefore added to the content limits: with 4 pixels on
    // each side, 350 becomes 358.
    SendMessageA(window->handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const JFrameGeometry& g = window->geometry;
    EXPECT_EQ(info.ptMinTrackSize.x, 350 + g.leftBorder + g.rightBorder);
    EXPECT_EQ(info.ptMaxTrackSize.y, 300 + g.topBorder + g.bottomBorder);
}

TEST_F(WindowTest, SizesToItsMaximumItsMinimumAndTheDesktop) {
    JWindow* window = Track(JCreateWindow(nullptr, "Limits", kWindowResizable, 40, 40, 300, 200));
    JSetMaxSize(window, 400, 300);
    JSetMinSize(window, 150, 100);
    JSizeWindowToMax(window);
    EXPECT_EQ(window->geometry.contentWidth, 400);
    EXPECT_EQ(window->geometry.contentHeight, 300);
    JSizeWindowToMin(window);
    EXPECT_EQ(window->geometry.contentWidth, 150);
    EXPECT_EQ(window->geometry.contentHeight, 100);
    // Takes the desktop's content size as the limit, not its outer size, so the main window's own
    // borders are left out.
    JSetMaxSizeToDesktop(window);
    EXPECT_EQ(window->maxWidth, JTheDesktop()->geometry.contentWidth);
    EXPECT_EQ(window->maxHeight, JTheDesktop()->geometry.contentHeight);
}

TEST_F(WindowTest, RectanglesAndLocalPointsFollowTheGeometry) {
    JWindow* window = Track(JCreateWindow(nullptr, "Rects", 0, 40, 40, 200, 100));
    const JFrameGeometry& g = window->geometry;
    const JRect outer = JOuterRect(window);
    EXPECT_EQ(outer.left, g.outerLeft);
    EXPECT_EQ(outer.top, g.outerTop);
    // Right and bottom are edges just past the last pixel, so they equal the origin plus the size.
    EXPECT_EQ(outer.right, g.outerLeft + g.outerWidth);
    EXPECT_EQ(outer.bottom, g.outerTop + g.outerHeight);
    EXPECT_LT(outer.top, JContentRect(window).top); // the caption lies outside the content
    struct Case {
        JPoint point;
        bool inside;
    };
    // For content of 200 by 100 the last pixel inside is 199,99. An x of 200 or a y of 100 is
    // already outside, even when the other coordinate fits, and so is -1.
    const Case cases[] = {{{0, 0}, true}, {{199, 99}, true}, {{200, 50}, false}, {{50, 100}, false}, {{-1, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(JLocalPointInside(window, c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST_F(WindowTest, RemovedListenerHearsNothingAndPropertiesAnswerWhetherSet) {
    JWindow* window = JCreateWindow(nullptr, "Listeners", 0, 40, 40, 200, 100);
    static int kept = 0, removed = 0;
    // Statics keep their values when the test is repeated in one process, so they are reset on
    // entry.
    kept = removed = 0;
    const JListenerFunction count = [](void*, void* counter) { ++*static_cast<int*>(counter); };
    JAddWindowListener(window, count, &kept);
    JAddWindowListener(window, count, &removed);
    // A listener is identified by its function and data together. The same function was added
    // twice, and just the entry with this counter may go.
    JRemoveWindowListener(window, count, &removed);
    constexpr std::uintptr_t kKey = 7;
    EXPECT_FALSE(JHasWindowProperty(window, kKey));
    JSetWindowProperty(window, kKey, nullptr); // a null value is still a property
    EXPECT_TRUE(JHasWindowProperty(window, kKey));
    // Taking a property also removes it, so the key answers as unset afterwards.
    JTakeWindowProperty(window, kKey);
    EXPECT_FALSE(JHasWindowProperty(window, kKey));
    // Closing is what notifies the listeners. The counters live outside the window, so they can
    // still be read once it has gone.
    JCloseWindow(window);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
}

TEST_F(WindowTest, AMinimizedWindowsPortDrawsNothingUnlessAskedAlways) {
    JWindow* window = Track(JCreateWindow(nullptr, "Port", 0, 40, 40, 200, 100));
    JMakeWindowPortCurrent(window);
    EXPECT_FALSE(JDrawsNothing());
    window->minimized = true; // as the tracking records an iconic window
    // The port is made current again after the flag changes, so the check does not rely on an
    // earlier port noticing the change.
    JMakeWindowPortCurrent(window);
    EXPECT_TRUE(JDrawsNothing());
    JMakeWindowPortCurrentAlways(window);
    EXPECT_FALSE(JDrawsNothing());
    JReleasePort();
    // The flag was set by hand and the platform window was never iconic, so the two are brought
    // back into agreement.
    window->minimized = false;
}

TEST_F(WindowTest, CentresOnTheScreenWhileTheMainWindowIsParked) {
    const JDesktop* desktop = JTheDesktop();
    // The main window must lie to the right of the screen for this case to mean anything;
    // otherwise centring would not need the screen.
    ASSERT_GT(desktop->originX, desktop->screenWidth);
    // Without free placement the window could be held inside the main window's content, which is
    // off the screen here.
    JWindow* window = Track(JCreateWindow(nullptr, "Parked", kWindowFreePlacement, 0, 0, 200, 100));
    JCentreWindow(window);
    RECT outer;
    GetWindowRect(window->handle, &outer);
    EXPECT_EQ(outer.left, desktop->screenWidth / 2 - window->geometry.outerWidth / 2);
    EXPECT_EQ(outer.top, desktop->screenHeight / 2 - window->geometry.outerHeight / 2);
}

TEST_F(WindowTest, ShowingTwiceShowsOnceAndCloseTwiceClosesOnce) {
    JWindow* window = JCreateWindow(nullptr, "Twice", 0, 40, 40, 200, 100);
    // Copied because the window must not be read after JCloseWindow, while the checks that follow
    // still need its handle.
    HWND handle = window->handle;
    int closedNotes = 0;
    JAddWindowListener(
        window, [](void*, void* counter) { ++*static_cast<int*>(counter); }, &closedNotes);
    JShowWindow(window);
    EXPECT_TRUE(IsWindowVisible(handle));
    JShowWindow(window);
    // Each call is counted, even when the window is already visible. The count does not have to be
    // balanced: the single close below destroys the window although it stands at 2.
    EXPECT_EQ(window->showCount, 2);
    EXPECT_TRUE(IsWindowVisible(handle));
    JCloseWindow(window);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(closedNotes, 1);
    // The lookup must forget a destroyed handle and answer null, not a pointer to a window that
    // has gone.
    EXPECT_EQ(JWindowOfHandle(handle), nullptr);
}

TEST_F(WindowTest, ClosingFlagMakesASecondCloseDoNothing) {
    JWindow* window = Track(JCreateWindow(nullptr, "Flag", 0, 40, 40, 200, 100));
    window->flags |= kWindowClosing; // destruction has begun
    JCloseWindow(window);
    EXPECT_TRUE(IsWindow(window->handle));
    // With the bit left set, any later JCloseWindow would do nothing and the window would stay
    // open.
    window->flags &= ~kWindowClosing;
}

// Returning 0 refuses the close. The handler logs its own call because it takes the place of
// whatever handler the slot had, and CallsOf counts from that log.
std::uint8_t Refuse(JWindow* window) {
    HandlerCalls().push_back({window, E::closeQuery, 0, 0, 0});
    return 0;
}

TEST_F(WindowTest, RefusingCloseQueryKeepsTheWindowAndSkipsClosing) {
    JWindow* window = Track(JCreateWindow(nullptr, "Refuse", 0, 40, 40, 200, 100));
    RecordHandlers(window);
    // Set after RecordHandlers, so that this handler is the one left in the slot.
    JSetWindowHandler(window, E::closeQuery, Refuse);
    JRequestClose(window);
    EXPECT_EQ(CallsOf(window, E::closeQuery), 1);
    EXPECT_EQ(CallsOf(window, E::closing), 0);
    EXPECT_TRUE(IsWindow(window->handle));
    // The system menu's close asks the same way.
    SendMessageA(window->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    // The log is not cleared in between, so the count goes from 1 to 2.
    EXPECT_EQ(CallsOf(window, E::closeQuery), 2);
    EXPECT_TRUE(IsWindow(window->handle));
}

TEST_F(WindowTest, AllowedCloseCallsClosingAndActivatesTheNextWindow) {
    JWindow* back = Track(JCreateWindow(nullptr, "Back", 0, 40, 40, 200, 100));
    JWindow* front = JCreateWindow(nullptr, "Front", 0, 80, 80, 200, 100);
    RecordHandlers(back);
    RecordHandlers(front);
    JShowWindowInFront(back);
    JShowWindowInFront(front);
    // Activation may still have messages waiting; they are handled before the state is judged and
    // before the log is cleared.
    DrainQueue();
    EXPECT_EQ(JActiveWindow(), front);
    EXPECT_EQ(front->active, 1);
    EXPECT_EQ(back->active, 0);
    // Drops what showing the two windows logged, so that the first entry afterwards belongs to the
    // close.
    HandlerCalls().clear();
    JRequestClose(front);
    // Nothing selects the back window here; closing the active one must hand activation on by
    // itself.
    EXPECT_EQ(JActiveWindow(), back);
    EXPECT_EQ(back->active, 1);
    EXPECT_EQ(CallsOf(back, E::activated), 1);
    ASSERT_FALSE(HandlerCalls().empty());
    EXPECT_EQ(HandlerCalls().front().kind, E::closing); // closing first, before the window goes
}

TEST_F(WindowTest, SelectingAWindowActivatesItAndDeactivatesTheOther) {
    JWindow* a = Track(JCreateWindow(nullptr, "A", 0, 40, 40, 200, 100));
    JWindow* b = Track(JCreateWindow(nullptr, "B", 0, 80, 80, 200, 100));
    JShowWindowInFront(a);
    JShowWindowInFront(b);
    // Handlers are attached after both windows are shown, so the counts below come from the
    // selection alone.
    RecordHandlers(a);
    RecordHandlers(b);
    JSelectWindow(a);
    EXPECT_EQ(JActiveWindow(), a);
    EXPECT_EQ(CallsOf(b, E::deactivated), 1);
    EXPECT_EQ(CallsOf(a, E::activated), 1);
    // Selecting also raises the window: b was shown last and was in front until now.
    EXPECT_EQ(JFrontWindow(), a);
}

TEST_F(WindowTest, SystemMenuIsRelabelledAndNextSendsTheWindowBackWithoutActivating) {
    JWindow* a = Track(JCreateWindow(nullptr, "A", 0, 40, 40, 200, 100));
    JWindow* b = Track(JCreateWindow(nullptr, "B", 0, 80, 80, 200, 100));
    JShowWindowInFront(a);
    JShowWindowInFront(b);
    // FALSE returns the menu the window is using, with its changed labels; TRUE would reset it to
    // the system's default.
    HMENU menu = GetSystemMenu(b->handle, FALSE);
    char label[64] = {};
    GetMenuStringA(menu, SC_CLOSE, label, sizeof label, MF_BYCOMMAND);
    EXPECT_STREQ(label, "&Close\tCtrl+F4");
    // The item is found by its command number, the same 0x20 that is sent as a system command
    // below.
    GetMenuStringA(menu, 0x20, label, sizeof label, MF_BYCOMMAND);
    EXPECT_STREQ(label, "Nex&t\tCtrl+F6");
    // The window must start in front, or its move to the back would prove nothing.
    ASSERT_EQ(JFrontWindow(), b);
    RecordHandlers(a);
    SendMessageA(b->handle, WM_SYSCOMMAND, 0x20, 0);
    EXPECT_EQ(JFrontWindow(), a);
    EXPECT_EQ(GetWindow(a->handle, GW_HWNDNEXT), b->handle); // b is now behind a
}

TEST_F(WindowTest, MinimizedMainWindowOnlyUpdatesTheFlag) {
    static int minimizedNotes = 0;
    minimizedNotes = 0;
    // The lambda captures nothing, so that it converts to a plain function pointer, and hence
    // counts in a static. The comparison adds 1 for the Minimized code and 0 for others.
    JScreenListener listener = [](JScreenChange code, void*) { minimizedNotes += code == JScreenChange::Minimized; };
    JAddScreenListener(listener, nullptr);
    JDesktop* desktop = JTheDesktop();
    // A copy, not a reference, since the desktop's own geometry is what might change.
    JFrameGeometry before = desktop->geometry;
    std::int16_t originX = desktop->originX;
    ShowWindow(desktop->mainWindow, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(desktop->minimized, 1);
    EXPECT_TRUE(JMainWindowMinimized());
    EXPECT_EQ(minimizedNotes, 1);
    // Windows gives an iconic window a tiny size and a position far off the screen. Those values
    // must not reach the stored geometry or origin.
    EXPECT_EQ(desktop->geometry.outerWidth, before.outerWidth);
    EXPECT_EQ(desktop->geometry.contentWidth, before.contentWidth);
    EXPECT_EQ(desktop->originX, originX);
    ShowWindow(desktop->mainWindow, SW_SHOWNOACTIVATE);
    EXPECT_EQ(desktop->minimized, 0);
    EXPECT_FALSE(JMainWindowMinimized());
    // Restoring sends the same Minimized code again, so a listener has to read the desktop's flag
    // to learn which way the change went.
    EXPECT_EQ(minimizedNotes, 2);
    JRemoveScreenListener(listener, nullptr);
}

TEST_F(WindowTest, OwnScrollBarPartsReachTheirSlots) {
    JWindow* window = Track(JCreateWindow(nullptr, "Scroll", 0, 40, 40, 200, 100));
    RecordHandlers(window);
    JSetActiveWindow(window);
    struct Case {
        UINT message;
        WPARAM request;
        E kind;
        int part, amount;
    };
    // Lines and pages give a direction, -1 for up and 1 for down, while the thumb gives its
    // position: MAKEWPARAM puts 17 in the high word and it arrives as the amount. The slot tells
    // the bar; the part does not, being 1 and 3 for two vertical cases.
    constexpr Case kCases[] = {
        {WM_HSCROLL, SB_LINEUP, E::hScrollLine, 0, -1},
        {WM_HSCROLL, SB_LINEDOWN, E::hScrollLine, 0, 1},
        {WM_VSCROLL, SB_PAGEDOWN, E::vScrollPage, 1, 1},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 17), E::vScrollThumb, 3, 17},
    };
    for (const Case& c : kCases) {
        // Cleared for each case, so that a call left by the previous one cannot satisfy the
        // lookup.
        HandlerCalls().clear();
        SendMessageA(window->handle, c.message, c.request, 0);
        const HandlerCall* call = LastCallOf(window, c.kind);
        ASSERT_NE(call, nullptr) << c.request;
        EXPECT_EQ(call->second, c.part);
        EXPECT_EQ(call->third, c.amount);
    }
    HandlerCalls().clear();
    SendMessageA(window->handle, WM_VSCROLL, SB_THUMBTRACK, 0); // tracking gives nothing
    EXPECT_TRUE(HandlerCalls().empty());
}

TEST_F(WindowTest, PaintPassCallsDrawWithTheUpdateRegion) {
    JWindow* window = Track(JCreateWindow(nullptr, "Paint", kWindowFillBackground, 40, 40, 200, 100));
    // Static because the handler's lambda captures nothing. The bounds have to be fetched inside
    // the handler, as they are available just during the paint pass.
    static JRect bounds;
    static bool hadBounds = false;
    JSetWindowHandler(window, E::draw, JPlainHandler([](JWindow*) { hadBounds = JUpdateRegionBounds(&bounds); }));
    JShowWindow(window);
    DrainQueue();
    // The first showing has already painted and set this, so it is reset to make the assertion
    // depend on the next paint.
    hadBounds = false;
    // The last two numbers are the right and bottom edges, not a size: this marks an area 20
    // pixels wide and 20 high.
    JInvalidateRect(window, 10, 20, 30, 40);
    // Sends the paint message at once, without going through the queue, so the handler has run
    // when this returns.
    UpdateWindow(window->handle);
    ASSERT_TRUE(hadBounds);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(bounds.right, 30);
    EXPECT_EQ(bounds.bottom, 40);
    EXPECT_FALSE(JUpdateRegionBounds(&bounds)); // outside painting
    EXPECT_FALSE(JRectNeedsDrawing({0, 0, 5, 5}));
}

TEST_F(WindowTest, PortInvalidationReachesTheCurrentWindowOnly) {
    JWindow* window = Track(JCreateWindow(nullptr, "PortPaint", kWindowFillBackground, 40, 40, 200, 100));
    JShowWindow(window);
    DrainQueue();
    // Empties the update region left from showing, so the rectangle read below comes from the port
    // call alone.
    ValidateRect(window->handle, nullptr);
    JMakeWindowPortCurrent(window);
    JInvalidatePortRect(10, 20, 30, 40);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(window->handle, &update, FALSE));
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.top, 20);
    EXPECT_EQ(update.right, 30);
    EXPECT_EQ(update.bottom, 40);
    // Emptied again, or the first rectangle would still be pending and be mistaken for a result of
    // the desktop port.
    ValidateRect(window->handle, nullptr);
    JMakeDesktopPortCurrent(); // not a window's port: nothing
    JInvalidatePortRect(10, 20, 30, 40);
    EXPECT_FALSE(GetUpdateRect(window->handle, &update, FALSE));
    JReleasePort();
}

TEST_F(WindowTest, ExtraClassIsUsedOnceWhenSelected) {
    // The choice holds for the next creation and is then used up, so the second window gets the
    // ordinary class again.
    JSelectWindowClass(200);
    JWindow* chosen = Track(JCreateWindow(nullptr, "Chosen", kWindowPopup, 0, 0, 50, 50));
    JWindow* plain = Track(JCreateWindow(nullptr, "Plain", kWindowPopup, 0, 0, 50, 50));
    JSelectWindowClass(199); // not an extra class's number: nothing changes
    JWindow* still = Track(JCreateWindow(nullptr, "Still", kWindowPopup, 0, 0, 50, 50));
    char name[40];
    GetClassNameA(chosen->handle, name, sizeof name);
    EXPECT_STREQ(name, "JChildWindow-0");
    GetClassNameA(plain->handle, name, sizeof name);
    EXPECT_STREQ(name, "JChildWindow");
    GetClassNameA(still->handle, name, sizeof name);
    EXPECT_STREQ(name, "JChildWindow");
    EXPECT_NE(chosen->cursorMemo, plain->cursorMemo);
}

TEST_F(WindowTest, StylesFollowTheFlags) {
    // All bits in set must be present and all bits in clear absent; style bits in neither are not
    // checked.
    struct Case {
        std::uint32_t flags;
        DWORD set, clear;
    };
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. Masking out the border in the third case
    // therefore leaves the dialog frame bit, which tells a plain bordered popup from one with a
    // caption.
    constexpr Case kCases[] = {
        {0x808, WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_THICKFRAME | WS_POPUP},
        {kWindowResizable | kWindowNoMinimize, WS_CHILD | WS_THICKFRAME | WS_MAXIMIZEBOX, WS_MINIMIZEBOX},
        {0x830, WS_POPUP | WS_BORDER, WS_CAPTION & ~WS_BORDER},
        {0x860, WS_POPUP | WS_BORDER, WS_DLGFRAME}, // popupAlt decides before modal
        {0x828, WS_POPUP | WS_CAPTION, WS_SYSMENU},
    };
    for (const Case& c : kCases) {
        JWindow* window = Track(JCreateWindow(nullptr, "Style", c.flags, 0, 0, 50, 50));
        DWORD style = static_cast<DWORD>(GetWindowLongA(window->handle, GWL_STYLE));
        // Compared with the whole mask, since a test for non-zero would accept WS_BORDER alone as
        // a caption.
        EXPECT_EQ(style & c.set, c.set) << std::hex << c.flags;
        EXPECT_EQ(style & c.clear, 0u) << std::hex << c.flags;
        // A child window has the main window as its parent and a popup has it as its owner, so
        // either relation passes.
        EXPECT_EQ(GetParent(window->handle) == JTheDesktop()->mainWindow || GetWindow(window->handle, GW_OWNER) ==
                      JTheDesktop()->mainWindow,
                  true);
    }
}

} // namespace
