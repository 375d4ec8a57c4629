// Input routing under Wine: key translation, presses followed to their
// release, activating clicks, enter and leave, window keys and the modal
// window.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/menu_model.h"
#include "platform/input/input_routing.h"
#include "platform/input/modifier_keys.h"
#include "platform/windows/desktop.h"
#include "tests/platform/window_fixture.h"
#include "ui/recorder_menu_bar.h"
#include "views/view.h"

namespace {

using E = JWindowEvent;

// The thread's keyboard state with exactly these keys held.
void HoldKeys(std::initializer_list<int> keys) {
    // The array replaces the state of all 256 keys, so keys not listed are released; 0x80 is the
    // bit that marks a key as held.
    BYTE state[256] = {};
    for (int key : keys) state[key] = 0x80;
    SetKeyboardState(state);
}

// Lays out the lParam of a key message: the repeat count 1 in the low word and the scan code from
// bit 16 on. Scan code 0x1E gives 0x1E0001.
LPARAM KeyData(UINT key) { return static_cast<LPARAM>(MapVirtualKeyA(key, 0)) << 16 | 1; }

// The casts keep a negative coordinate within its 16 bits: -20 becomes 0xFFEC, which reads back as
// -20 when taken as signed.
LPARAM Position(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

int shortcutRuns = 0;
void CountRun(void*) { ++shortcutRuns; }

class InputRoutingTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        shortcutRuns = 0;
        // The recorder's bar, with New (Alt+Ctrl+N) counting its runs.
        bar_ = BuildMenuBar();
        JSetCurrentMenuBar(bar_);
        JSetMenuItemAction(JFindMenuItem(JFindMenu(bar_, "File"), "New"), CountRun, nullptr);
        // Starts each test with no key held, so modifiers left in the thread's state cannot turn a
        // plain key into a shortcut.
        HoldKeys({});
    }
    void TearDown() override {
        HoldKeys({});
        WindowTest::TearDown();
        // A test that stops while a modal window is up would leave the menus disabled for the
        // tests after it.
        JEnableMenusAfterModal();
        JFreeMenuBar(bar_);
        // With TRUE the main window's system menu goes back to the standard one, dropping changes
        // made during the test.
        GetSystemMenu(JTheDesktop()->mainWindow, TRUE);
    }

    JMenuBar* bar_ = nullptr;

    // A shown ordinary window with recording handlers, in front.
    JWindow* Shown(const char* title, int x, int y) {
        JWindow* window = Track(JCreateWindow(nullptr, title, 0, static_cast<std::int16_t>(x),
                                              static_cast<std::int16_t>(y), 200, 120));
        // Set before the window is shown, so that events caused by showing it are recorded too.
        RecordHandlers(window);
        JShowWindowInFront(window);
        return window;
    }
};

TEST_F(InputRoutingTest, SpecialKeysGiveTheirCodes) {
    struct Case {
        UINT key;
        int code;
    };
    constexpr Case kCases[] = {{VK_LEFT, 28},   {VK_UP, 29},   {VK_RIGHT, 30},  {VK_DOWN, 31}, {VK_DELETE, 127},
                               {VK_ESCAPE, 27}, {VK_BACK, 8}, {VK_TAB, 9},     {VK_RETURN, 13}};
    for (const Case& c : kCases) {
        JKeyEvent events[2];
        // The return value is the number of events filled in: one for each key in the table, none
        // for F2 below.
        ASSERT_EQ(JTranslateKey(c.key, static_cast<std::uint32_t>(KeyData(c.key)), events), 1) << c.key;
        EXPECT_EQ(events[0].character, c.code) << c.key;
        EXPECT_EQ(events[0].plainCharacter, c.code) << c.key;
        EXPECT_EQ(events[0].modifiers, 0) << c.key;
    }
    JKeyEvent events[2];
    EXPECT_EQ(JTranslateKey(VK_F2, static_cast<std::uint32_t>(KeyData(VK_F2)), events), 0); // no character, no code
}

TEST_F(InputRoutingTest, ShiftAGivesCapitalAndPlainLetterWithModifier2) {
    // Windows keeps separate entries for Shift as such and for the left Shift key. A real press
    // sets both, so both are set here, and likewise for Ctrl and Alt.
    HoldKeys({VK_SHIFT, VK_LSHIFT});
    JKeyEvent events[2];
    ASSERT_EQ(JTranslateKey('A', static_cast<std::uint32_t>(KeyData('A')), events), 1);
    EXPECT_EQ(events[0].character, 'A');
    EXPECT_EQ(events[0].plainCharacter, 'a');
    EXPECT_EQ(events[0].modifiers, kModifierShift);
    HoldKeys({VK_CONTROL, VK_LCONTROL, VK_MENU, VK_LMENU});
    ASSERT_EQ(JTranslateKey('N', static_cast<std::uint32_t>(KeyData('N')), events), 1);
    EXPECT_EQ(events[0].character, 'n'); // Ctrl and Alt are ignored for the character
    EXPECT_EQ(events[0].modifiers, kModifierCtrl | kModifierAlt);
}

TEST_F(InputRoutingTest, ReleaseGoesToThePressedWindowInItsLocalCoordinates) {
    // The window shown last is the active one, so the order matters: a press on an inactive window
    // would only raise it.
    JWindow* other = Shown("Other", 300, 60);
    JWindow* pressed = Shown("Pressed", 40, 40);
    ASSERT_EQ(JActiveWindow(), pressed);
    SendMessageA(pressed->handle, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Position(10, 12));
    const HandlerCall* down = LastCallOf(pressed, E::mouseDown);
    ASSERT_NE(down, nullptr);
    // The button and the modifiers share one value. Shift can come only from the message's
    // MK_SHIFT here, since no key is held in the keyboard state.
    EXPECT_EQ(down->first, kButtonLeft | kModifierShift);
    EXPECT_EQ(down->second, 10);
    EXPECT_EQ(down->third, 12);
    // The capture keeps moves and the release coming to this window when the pointer is outside
    // it.
    EXPECT_EQ(GetCapture(), pressed->handle);
    // Dragged outside, up and left of the window.
    SendMessageA(pressed->handle, WM_MOUSEMOVE, MK_LBUTTON, Position(-20, -30));
    const HandlerCall* moved = LastCallOf(pressed, E::mouseMoved);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->second, -20);
    EXPECT_EQ(moved->third, -30);
    // Released over the other window: its local point becomes the pressed
    // window's.
    SendMessageA(other->handle, WM_LBUTTONUP, 0, Position(5, 6));
    const HandlerCall* up = LastCallOf(pressed, E::mouseUp);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->first, kButtonLeft);
    // The point goes through desktop coordinates. If the content origins lie as far apart as the
    // requested positions, by 300 - 40 = 260 and 60 - 40 = 20, then (5, 6) becomes (265, 26).
    EXPECT_EQ(up->second, 5 + other->geometry.contentLeft - pressed->geometry.contentLeft);
    EXPECT_EQ(up->third, 6 + other->geometry.contentTop - pressed->geometry.contentTop);
    EXPECT_EQ(CallsOf(other, E::mouseUp), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    // A release without a press does nothing.
    SendMessageA(pressed->handle, WM_LBUTTONUP, 0, Position(1, 1));
    EXPECT_EQ(CallsOf(pressed, E::mouseUp), 1);
}

TEST_F(InputRoutingTest, TheFocusViewTakesAPressAnywhereInItsWindow) {
    JWindow* window = Shown("Focus", 40, 40);
    // Both are static: the handler is a plain function pointer, so its lambda can capture nothing
    // and has to reach downView without a capture.
    static JViewClass pressed;
    static JView* downView = nullptr;
    pressed = JBaseViewClass();
    pressed.mouseDown = [](JView* view, std::uint16_t, std::int16_t, std::int16_t) { downView = view; };
    JView* target = JNewRootView(&pressed, window, 150, 90);
    JSetViewSize(target, 10, 10);
    JShowView(target);
    downView = nullptr;
    JSetFocusView(target);
    EXPECT_EQ(JFocusView(), target);
    SendMessageA(window->handle, WM_LBUTTONDOWN, MK_LBUTTON, Position(5, 5)); // nowhere near it
    SendMessageA(window->handle, WM_LBUTTONUP, 0, Position(5, 5));
    EXPECT_EQ(downView, target);
    // The view takes the press in place of the window, whose own handler is not called.
    EXPECT_EQ(CallsOf(window, E::mouseDown), 0);
    // Without a focus view the same press is routed by position again. It misses the view and
    // reaches the window's handler, which makes this the counter-check to the first half.
    JSetFocusView(nullptr);
    downView = nullptr;
    SendMessageA(window->handle, WM_LBUTTONDOWN, MK_LBUTTON, Position(5, 5));
    SendMessageA(window->handle, WM_LBUTTONUP, 0, Position(5, 5));
    EXPECT_EQ(downView, nullptr);
    EXPECT_EQ(CallsOf(window, E::mouseDown), 1);
    JDisposeView(target);
}

TEST_F(InputRoutingTest, ClickOnAnInactiveWindowOnlyRaisesIt) {
    JWindow* back = Shown("Back", 40, 40);
    JWindow* front = Shown("Front", 80, 80);
    ASSERT_EQ(JActiveWindow(), front);
    SendMessageA(back->handle, WM_LBUTTONDOWN, MK_LBUTTON, Position(10, 10));
    SendMessageA(back->handle, WM_LBUTTONUP, 0, Position(10, 10));
    // The activating click is used up whole: neither the press nor its release reaches the
    // handlers.
    EXPECT_EQ(CallsOf(back, E::mouseDown), 0);
    EXPECT_EQ(CallsOf(back, E::mouseUp), 0);
    EXPECT_EQ(JFrontWindow(), back);
    EXPECT_EQ(JActiveWindow(), back);
    // The window is active by now, so this press does arrive, with the right button as its value.
    SendMessageA(back->handle, WM_RBUTTONDOWN, MK_RBUTTON, Position(10, 10));
    const HandlerCall* second = LastCallOf(back, E::mouseDown);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->first, kButtonRight);
    SendMessageA(back->handle, WM_RBUTTONUP, 0, Position(10, 10));
}

TEST_F(InputRoutingTest, PointerEntersMovesAndLeavesTheActiveWindow) {
    JWindow* window = Shown("Hover", 40, 40);
    // JTrackPointer takes desktop coordinates; the handler must get the local point (7, 9) back.
    JPoint inside = JLocalToDesktop(window, {7, 9});
    JTrackPointer(inside);
    EXPECT_EQ(CallsOf(window, E::mouseEntered), 1);
    const HandlerCall* moved = LastCallOf(window, E::mouseMoved);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->second, 7);
    EXPECT_EQ(moved->third, 9);
    JTrackPointer(inside); // unmoved: hover is repeated, not entered again
    EXPECT_EQ(CallsOf(window, E::mouseEntered), 1);
    EXPECT_EQ(CallsOf(window, E::mouseMoved), 2);
    JTrackPointer(JLocalToDesktop(window, {200, 9})); // the content ends at 199
    EXPECT_EQ(CallsOf(window, E::mouseLeft), 1);
    // Leaving is reported by itself, with no further move: the count stays at the two from inside.
    EXPECT_EQ(CallsOf(window, E::mouseMoved), 2);
}

TEST_F(InputRoutingTest, KeysGoToTheActiveWindowAndCtrlAltRunsAShortcut) {
    JWindow* window = Shown("Keys", 40, 40);
    SendMessageA(window->handle, WM_KEYDOWN, VK_LEFT, KeyData(VK_LEFT));
    const HandlerCall* key = LastCallOf(window, E::keyDown);
    ASSERT_NE(key, nullptr);
    // The character is in the low byte; the mask drops whatever the event carries above it.
    EXPECT_EQ(key->first & 0xFF, kKeyLeft);
    HoldKeys({VK_CONTROL, VK_LCONTROL, VK_MENU, VK_LMENU});
    SendMessageA(window->handle, WM_KEYDOWN, 'N', KeyData('N'));
    EXPECT_EQ(shortcutRuns, 1);
    // Still the one call from the left arrow: a key that runs a shortcut is not passed on to the
    // window.
    EXPECT_EQ(CallsOf(window, E::keyDown), 1);
    SendMessageA(window->handle, WM_KEYUP, 'N', KeyData('N'));
    EXPECT_EQ(CallsOf(window, E::keyUp), 0); // swallowed after the shortcut
    // Just one release is swallowed for each shortcut, so this second one reaches the window.
    SendMessageA(window->handle, WM_KEYUP, 'N', KeyData('N'));
    EXPECT_EQ(CallsOf(window, E::keyUp), 1);
}

TEST_F(InputRoutingTest, ModalWindowTakesKeysAndPressesAndBlocksShortcuts) {
    JWindow* window = Shown("Under", 40, 40);
    JWindow* modal = Track(JCreateWindow(nullptr, "Modal", 0x828, 100, 100, 200, 100));
    RecordHandlers(modal);
    JShowWindow(modal);
    // Showing the window was enough to make it modal. That also disables the main window and the
    // menus, and closing it below undoes all three.
    EXPECT_EQ(JModalWindow(), modal);
    EXPECT_FALSE(IsWindowEnabled(JTheDesktop()->mainWindow));
    EXPECT_TRUE(JMenusDisabledForModal());
    SendMessageA(window->handle, WM_KEYDOWN, 'A', KeyData('A'));
    EXPECT_EQ(CallsOf(modal, E::keyDown), 1);
    EXPECT_EQ(CallsOf(window, E::keyDown), 0);
    HoldKeys({VK_CONTROL, VK_LCONTROL, VK_MENU, VK_LMENU});
    SendMessageA(window->handle, WM_KEYDOWN, 'N', KeyData('N'));
    SendMessageA(window->handle, WM_SYSKEYDOWN, 'N', KeyData('N'));
    EXPECT_EQ(shortcutRuns, 0);
    // One for A and two for N, which came once as WM_KEYDOWN and once as WM_SYSKEYDOWN. With the
    // shortcuts blocked, both go to the modal window as ordinary keys.
    EXPECT_EQ(CallsOf(modal, E::keyDown), 3);
    HoldKeys({});
    // A press anywhere goes to the modal window.
    SendMessageA(window->handle, WM_LBUTTONDOWN, MK_LBUTTON, Position(3, 4));
    SendMessageA(window->handle, WM_LBUTTONUP, 0, Position(3, 4));
    EXPECT_EQ(CallsOf(modal, E::mouseDown), 1);
    EXPECT_EQ(CallsOf(window, E::mouseDown), 0);
    // The test closes this window itself, so it is taken off the tracked windows first.
    Forget(modal);
    JCloseWindow(modal);
    EXPECT_EQ(JModalWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(JTheDesktop()->mainWindow));
    EXPECT_FALSE(JMenusDisabledForModal());
}

// Adds the query to the same list as the recording handlers, so that CallsOf can count it.
std::uint8_t CountQuery(JWindow* window) {
    HandlerCalls().push_back({window, E::closeQuery, 0, 0, 0});
    return 0;
}

TEST_F(InputRoutingTest, CtrlF6SendsTheFrontWindowBackAndCtrlF4AsksItToClose) {
    JWindow* back = Shown("Back", 40, 40);
    JWindow* front = Shown("Front", 80, 80);
    JSetWindowHandler(back, E::closeQuery, CountQuery);
    JSetWindowHandler(front, E::closeQuery, CountQuery);
    HoldKeys({VK_CONTROL, VK_LCONTROL});
    // Showing the two windows has already recorded calls; the counts below are to cover the keys
    // alone.
    HandlerCalls().clear();
    SendMessageA(front->handle, WM_KEYDOWN, VK_F6, KeyData(VK_F6));
    EXPECT_EQ(JFrontWindow(), back);
    // The window next below the new front one is the old front, which went behind it.
    EXPECT_EQ(GetWindow(back->handle, GW_HWNDNEXT), front->handle);
    // Ctrl+F6 is used up as a window key and does not reach the window as a key press.
    EXPECT_EQ(CallsOf(front, E::keyDown), 0);
    SendMessageA(back->handle, WM_KEYDOWN, VK_F4, KeyData(VK_F4));
    EXPECT_EQ(CallsOf(back, E::closeQuery), 1);
    EXPECT_EQ(CallsOf(front, E::closeQuery), 0);
}

} // namespace
