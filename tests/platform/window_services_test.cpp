// The window services around the records: cursor shapes with the per-class
// memo, the cursor-visibility counter, screen and application-active
// listeners, the window's own scroll bars, and routing
// references dropped when views and windows go.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input_routing.h"
#include "platform/input/routing_hooks.h"
#include "platform/windows/activation.h"
#include "platform/windows/cursor.h"
#include "platform/windows/desktop.h"
#include "platform/windows/screen_listeners.h"
#include "tests/platform/window_fixture.h"

namespace {

using E = JWindowEvent;

// The cursor is read from the window class, so the answer holds for every window of that class.
HCURSOR ClassCursor(HWND handle) { return reinterpret_cast<HCURSOR>(GetClassLongA(handle, GCL_HCURSOR)); }

class WindowServicesTest : public WindowTest {
  protected:
    // The shape is shared by the whole program. It is put back here so that a test which stops at
    // a failed assertion does not pass its shape on to the next.
    void TearDown() override {
        JSetCursorShape(1);
        WindowTest::TearDown();
    }
};

TEST_F(WindowServicesTest, CursorShapesReachEveryClassOnceAndUnknownShapesChangeNothing) {
    JWindow* plain = Track(JCreateWindow(nullptr, "Plain", 0, 40, 40, 100, 80));
    JWindow* second = Track(JCreateWindow(nullptr, "Second", 0, 60, 60, 100, 80));
    // Puts the next window in a class other than that of the first two, so the loop below can show
    // that a change of shape reaches several classes.
    JSelectWindowClass(200);
    JWindow* extra = Track(JCreateWindow(nullptr, "Extra", kWindowPopup, 0, 0, 100, 80));
    struct Case {
        std::int16_t number;
        LPCSTR system;
    };
    // The arrow comes last, so that it is tested as a change from another shape and not as the
    // state the test began with.
    const Case kCases[] = {{2, IDC_CROSS}, {3, IDC_WAIT}, {4, IDC_IBEAM}, {1, IDC_ARROW}};
    for (const Case& c : kCases) {
        JSetCursorShape(c.number);
        // System cursors are shared, so loading one again gives the same handle and the handles
        // can be compared directly.
        HCURSOR want = LoadCursorA(nullptr, c.system);
        EXPECT_EQ(JCursorShapeNumber(), c.number);
        EXPECT_EQ(ClassCursor(plain->handle), want) << c.number;
        EXPECT_EQ(ClassCursor(extra->handle), want) << c.number;
        EXPECT_EQ(ClassCursor(JTheDesktop()->mainWindow), want) << c.number;
        // The memo holds the number of the shape last given to the class, and has to follow each
        // change.
        EXPECT_EQ(*plain->cursorMemo, c.number);
        EXPECT_EQ(*extra->cursorMemo, c.number);
    }
    EXPECT_EQ(plain->cursorMemo, second->cursorMemo); // one memo per class
    // Shapes 5, 6 and 7 are the program's cursors 1, 3 and 2.
    const Case kProgramCursors[] = {{5, MAKEINTRESOURCEA(1)}, {6, MAKEINTRESOURCEA(3)}, {7, MAKEINTRESOURCEA(2)}};
    for (const Case& c : kProgramCursors) {
        JSetCursorShape(c.number);
        HCURSOR want = LoadCursorA(GetModuleHandleA(nullptr), c.system);
        // If the program had no such cursor, the comparison below could pass with null on both
        // sides.
        ASSERT_NE(want, nullptr) << c.number;
        EXPECT_EQ(JCursorShapeNumber(), c.number);
        EXPECT_EQ(ClassCursor(plain->handle), want) << c.number;
    }
    // Gives the two rejected numbers a known state to leave alone.
    JSetCursorShape(1);
    // 8 and 0 are no shapes: nothing changes.
    for (std::int16_t number : {8, 0}) {
        JSetCursorShape(number);
        EXPECT_EQ(JCursorShapeNumber(), 1) << number;
        EXPECT_EQ(ClassCursor(plain->handle), LoadCursorA(nullptr, IDC_ARROW)) << number;
    }
    // A window created while another shape is current gets it.
    JSetCursorShape(2);
    JSelectWindowClass(200);
    JWindow* later = Track(JCreateWindow(nullptr, "Later", kWindowPopup, 0, 0, 100, 80));
    EXPECT_EQ(ClassCursor(later->handle), LoadCursorA(nullptr, IDC_CROSS));
}

TEST_F(WindowServicesTest, CursorVisibilityCountsDownAndUpFromOne) {
    ASSERT_TRUE(JCursorVisible());
    // The cursor is visible while the counter is at least 1. The calls below take it from 1 to 0,
    // -1, 0, 1, 2 and back to 1; a show beyond 1 is counted too, so one hide after it still leaves
    // the cursor visible.
    JHideCursor();
    EXPECT_FALSE(JCursorVisible());
    JHideCursor();
    JShowCursor();
    EXPECT_FALSE(JCursorVisible()); // still one hide outstanding
    JShowCursor();
    EXPECT_TRUE(JCursorVisible());
    JShowCursor();
    EXPECT_TRUE(JCursorVisible());
    JHideCursor();
    EXPECT_TRUE(JCursorVisible()); // back to 1
    JRestoreCursorVisibility();
}

TEST_F(WindowServicesTest, MousePositionIsInDesktopCoordinates) {
    const JDesktop* desktop = JTheDesktop();
    // The framework's coordinates start at the desktop's origin. With an originX of 4, passing 46
    // puts the pointer at screen x 50, which GetCursorPos confirms without going through the
    // framework.
    JSetMousePosition({static_cast<std::int16_t>(50 - desktop->originX), static_cast<std::int16_t>(70 - desktop->originY)});
    POINT screen;
    GetCursorPos(&screen);
    EXPECT_EQ(screen.x, 50);
    EXPECT_EQ(screen.y, 70);
    JPoint back = JMousePosition();
    EXPECT_EQ(back.x, 50 - desktop->originX);
    EXPECT_EQ(back.y, 70 - desktop->originY);
}

// At namespace scope because the listeners are plain function pointers: their lambdas cannot
// capture, so they have nowhere else to write.
std::vector<int> notes;

TEST_F(WindowServicesTest, ScreenListenersHearContentSizeChangesLastAddedFirst) {
    notes.clear();
    JScreenListener first = [](JScreenChange code, void* user) {
        // Puts the change code and the listener's user value into one number: code 1 heard by user
        // 2 becomes 12.
        notes.push_back(static_cast<int>(code) * 10 + static_cast<int>(reinterpret_cast<std::intptr_t>(user)));
    };
    JAddScreenListener(first, reinterpret_cast<void*>(1));
    // The same function is added twice with different user values. Function and value together
    // identify a listener, so the removal of 2 below leaves 1 in place.
    JAddScreenListener(first, reinterpret_cast<void*>(2));
    PlaceMainWindow(0, 0, 640, 480);
    EXPECT_EQ(notes, (std::vector<int>{12, 11}));
    notes.clear();
    PlaceMainWindow(20, 0, 640, 480); // moved only
    EXPECT_TRUE(notes.empty());
    JRemoveScreenListener(first, reinterpret_cast<void*>(2));
    // Unlike the fixture's PlaceMainWindow, which takes the outer size, this one takes the
    // position and size of the content. The outer frame therefore starts further left: with a
    // border of 4, originX becomes 6.
    JPlaceMainWindow(10, 30, 500, 400);
    DrainQueue();
    EXPECT_EQ(notes, (std::vector<int>{11}));
    EXPECT_EQ(JTheDesktop()->geometry.contentWidth, 500);
    EXPECT_EQ(JTheDesktop()->geometry.contentHeight, 400);
    // The main window's geometry is measured from its own outer corner, so its left stays 0
    // wherever the window goes; originX holds the place on the screen.
    EXPECT_EQ(JTheDesktop()->geometry.outerLeft, 0);
    EXPECT_EQ(JTheDesktop()->originX, 10 - JTheDesktop()->geometry.leftBorder);
    // Listeners are kept outside the test, so one left behind would go on adding to notes in later
    // tests.
    JRemoveScreenListener(first, reinterpret_cast<void*>(1));
}

TEST_F(WindowServicesTest, ApplicationActiveListenersHearTheStateInTheOrderAdded) {
    notes.clear();
    JAppActiveListener listener = [](void* user, bool active) {
        notes.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(user)) * 10 + (active ? 1 : 0));
    };
    JAddAppActiveListener(listener, reinterpret_cast<void*>(1));
    JAddAppActiveListener(listener, reinterpret_cast<void*>(2));
    // The state belongs to the whole program, so it is saved here and put back at the end.
    bool before = JApplicationActive();
    // SendMessage returns after the window procedure has run, so the result can be checked without
    // draining the queue.
    SendMessageA(JTheDesktop()->mainWindow, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(JApplicationActive());
    SendMessageA(JTheDesktop()->mainWindow, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(JApplicationActive());
    // User value times ten plus the state: both listeners hear 0 before either hears 1, and the
    // first added comes first, the reverse of the screen listeners.
    EXPECT_EQ(notes, (std::vector<int>{10, 20, 11, 21}));
    JRemoveAppActiveListener(listener, reinterpret_cast<void*>(1));
    JRemoveAppActiveListener(listener, reinterpret_cast<void*>(2));
    JSetApplicationActive(before);
}

TEST_F(WindowServicesTest, OwnScrollBarsKeepTheContentSizeAndClampTheirValues) {
    JWindow* window = Track(JCreateWindow(nullptr, "Scrolled", kWindowResizable, 40, 40, 300, 200));
    // The bar is added outside the content. The content stays 300 by 200 while the frame widens,
    // and the bar's width is counted in the right border: with a border of 4 and a bar of 17, that
    // is 21.
    JShowScrollBar(window, JWindowScrollBar::Vertical, true);
    EXPECT_EQ(window->geometry.contentWidth, 300);
    EXPECT_EQ(window->geometry.contentHeight, 200);
    RECT client;
    GetClientRect(window->handle, &client);
    EXPECT_EQ(client.right, 300);
    RECT outer;
    GetWindowRect(window->handle, &outer);
    EXPECT_EQ(outer.right - outer.left, window->geometry.outerWidth); // the frame grew by the bar
    EXPECT_EQ(window->geometry.rightBorder, window->geometry.leftBorder + GetSystemMetrics(SM_CXVSCROLL));
    JSetScrollMax(window, JWindowScrollBar::Vertical, 50);
    // 80 is above the maximum of 50, so the position stops at 50. The native bar is asked as well,
    // to show that the record and the screen agree.
    JSetScrollPos(window, JWindowScrollBar::Vertical, 80);
    EXPECT_EQ(window->vScrollPos, 50);
    EXPECT_EQ(GetScrollPos(window->handle, SB_VERT), 50);
    // A negative maximum becomes 0, and the position, 50 until now, has to come down with it.
    JSetScrollMax(window, JWindowScrollBar::Vertical, -5);
    EXPECT_EQ(window->vScrollMax, 0);
    EXPECT_EQ(window->vScrollPos, 0);
    JSetScrollPos(window, JWindowScrollBar::Vertical, -3);
    EXPECT_EQ(window->vScrollPos, 0);
    // Hiding the bar takes its width off the frame again and leaves the content as it was.
    JShowScrollBar(window, JWindowScrollBar::Vertical, false);
    GetClientRect(window->handle, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(window->geometry.rightBorder, window->geometry.leftBorder);
}

TEST_F(WindowServicesTest, ForgettingAPressedWindowEndsThePressWithoutCalls) {
    JWindow* window = Track(JCreateWindow(nullptr, "Pressed", 0, 40, 40, 200, 100));
    RecordHandlers(window);
    JShowWindowInFront(window);
    ASSERT_EQ(JActiveWindow(), window);
    SendMessageA(window->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_EQ(GetCapture(), window->handle);
    // This drops the routing's references but leaves the window itself open, so the button release
    // sent below still arrives and must not reach a handler.
    JForgetWindow(window);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(JActiveWindow(), nullptr);
    SendMessageA(window->handle, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(CallsOf(window, E::mouseUp), 0);
}

TEST_F(WindowServicesTest, TransferredPressReleasesTheFirstWindowAndContinuesInTheSecond) {
    JWindow* first = Track(JCreateWindow(nullptr, "First", 0, 40, 40, 200, 100));
    JWindow* popup = Track(JCreateWindow(nullptr, "Popup", kWindowPopup, 300, 200, 100, 100));
    RecordHandlers(first);
    RecordHandlers(popup);
    JShowWindowInFront(first);
    SendMessageA(first->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    // The position is given in the popup's content. The first window gets its release at the same
    // point in its own coordinates: with content lefts of 300 and 40, x 7 becomes 267.
    JTransferPress(popup, kButtonLeft, 7, 8);
    const HandlerCall* up = LastCallOf(first, E::mouseUp);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->second, 7 + popup->geometry.contentLeft - first->geometry.contentLeft);
    const HandlerCall* down = LastCallOf(popup, E::mouseDown);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->second, 7);
    EXPECT_EQ(down->third, 8);
    EXPECT_EQ(JLastPointerPosition().x, -32768);
    // The capture moves along with the press, so that the popup receives the release even when the
    // pointer is outside it.
    EXPECT_EQ(GetCapture(), popup->handle);
    SendMessageA(popup->handle, WM_LBUTTONUP, 0, MAKELPARAM(9, 9));
    EXPECT_EQ(CallsOf(popup, E::mouseUp), 1);
}

TEST_F(WindowServicesTest, ExplicitCaptureKeepsTheCaptureThroughAPress) {
    JWindow* window = Track(JCreateWindow(nullptr, "Capture", 0, 40, 40, 200, 100));
    RecordHandlers(window);
    JShowWindowInFront(window);
    // Taken by the application before the press. The end of the press must not give it up;
    // JReleaseMouse does.
    JCaptureMouse(window);
    SendMessageA(window->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    SendMessageA(window->handle, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
    EXPECT_EQ(CallsOf(window, E::mouseDown), 1);
    EXPECT_EQ(CallsOf(window, E::mouseUp), 1);
    EXPECT_EQ(GetCapture(), window->handle); // the application still holds it
    JReleaseMouse();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowServicesTest, MoveInsideShiftsTheOuterRectangleIntoTheDesktop) {
    PlaceMainWindow(0, 0, 640, 480);
    // A reference, so the checks below read the geometry as it is at that moment.
    const JFrameGeometry& d = JTheDesktop()->geometry;
    JWindow* window = Track(JCreateWindow(nullptr, "Inside", 0, 40, 40, 200, 100));
    // At x 600 a window 200 wide would reach 800, beyond a desktop 640 wide, and the height
    // overflows likewise. It is shifted back until its outer right and bottom edges meet those of
    // the desktop's content.
    JMoveWindowInside(window, 600, 450);
    EXPECT_EQ(window->geometry.outerLeft + window->geometry.outerWidth, d.contentLeft + d.contentWidth);
    EXPECT_EQ(window->geometry.outerTop + window->geometry.outerHeight, d.contentTop + d.contentHeight);
    // Shifted in, then kept 5 pixels inside by the move: the thin left edge
    // leaves the content's corner short of that, the caption does not.
    JMoveWindowInside(window, -50, -50);
    EXPECT_EQ(window->geometry.contentLeft, d.contentLeft + 5);
    EXPECT_EQ(window->geometry.outerTop, d.contentTop);
}

// One record serves both hooks. A notification stores its code and the control's id; a scroll
// stores the request in code and the position in id.
struct ControlNote {
    JWindow* window;
    HWND control;
    int code, id;
};
std::vector<ControlNote> controlNotes;

TEST_F(WindowServicesTest, ControlMessagesGoToTheControlHooks) {
    JWindow* window = Track(JCreateWindow(nullptr, "Controls", 0, 40, 40, 200, 100));
    RecordHandlers(window);
    JControlHooks framework = JControlOperations(); // the controls' own, put back afterwards
    JControlHooks hooks{};
    hooks.notification = [](JWindow* w, JWindowHandle control, std::uint16_t code, std::uint16_t id) {
        controlNotes.push_back({w, control, code, id});
    };
    hooks.scroll = [](JWindow* w, JWindowHandle control, std::uint16_t request, std::int16_t position) {
        controlNotes.push_back({w, control, request, position});
    };
    JSetControlHooks(hooks);
    controlNotes.clear();
    HWND control = CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, window->handle, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    // The low word carries the control's id and the high word the notification code, with the
    // control's handle in the last argument.
    SendMessageA(window->handle, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    // Here the low word is the request and the high word the position. A window's own scroll bar
    // sends no handle with this message; the handle given here marks it as a control's.
    SendMessageA(window->handle, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), reinterpret_cast<LPARAM>(control));
    // Put back before the first assertion, since a failed ASSERT leaves the test at once and would
    // keep these hooks installed for later tests.
    JSetControlHooks(framework);
    ASSERT_EQ(controlNotes.size(), 2u);
    EXPECT_EQ(controlNotes[0].window, window);
    EXPECT_EQ(controlNotes[0].control, control);
    EXPECT_EQ(controlNotes[0].code, BN_CLICKED);
    EXPECT_EQ(controlNotes[0].id, 7);
    EXPECT_EQ(controlNotes[1].code, SB_THUMBPOSITION);
    EXPECT_EQ(controlNotes[1].id, 12);
    EXPECT_TRUE(HandlerCalls().empty()); // the window's own scroll slots stay quiet
    DestroyWindow(control);
}

} // namespace
