// The keyboard focus among a window's controls under Wine: Tab's order with
// a disabled control skipped, the keys reaching the focused control wherever
// the pointer is, the push button holding the platform's focus, and the
// pop-up menu opened by a click or a key.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/controls/controls.h"
#include "platform/controls/popup_view.h"
#include "platform/input/input_routing.h"
#include "platform/input/key_focus.h"
#include "tests/platform/window_fixture.h"

namespace {

LPARAM KeyData(UINT key) { return static_cast<LPARAM>(MapVirtualKeyA(key, 0)) << 16 | 1; }

LPARAM Position(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

int presses = 0;
int toggles = 0;
int picks = 0;
int keysToWindow = 0;
std::int16_t picked = -1;

// A button, a check box, a disabled check box and a pop-up of three items,
// in a window in front; the pointer is over none of them.
class KeyFocusTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        presses = toggles = picks = 0;
        picked = -1;
        BYTE none[256] = {};
        SetKeyboardState(none);
        window = Track(JCreateWindow(nullptr, "Focus", kWindowFillBackground, 60, 60, 300, 200));
        button = JNewRootView(&JPushButton, window, 10, 10);
        JSetPushButtonTitle(button, "Press");
        JSetPushButtonAction(button, [](JView*) { ++presses; });
        JFitView(button);
        box = NewBox(40);
        disabled = NewBox(70);
        JDisableView(disabled);
        popup = JNewRootView(&JPopupView, window, 10, 100);
        const char* texts[] = {"one", "two", "three"};
        JSetPopupItems(popup, 3, texts);
        JSetPopupAction(popup, [](JView*, std::int16_t index) {
            ++picks;
            picked = index;
        });
        JFitView(popup);
        for (JView* view : {button, box, disabled, popup}) JShowView(view);
        JSetWindowHandler(window, JWindowEvent::keyDown,
                          JKeyHandler{[](JWindow*, const JKeyEvent&, std::int16_t, std::int16_t) { ++keysToWindow; }});
        JShowWindowInFront(window);
        DrainQueue();
    }
    JView* NewBox(std::int16_t y) {
        JView* view = JNewRootView(&JCheckBox, window, 10, y);
        JSetToggleTitle(view, "Option");
        JSetToggleAction(view, [](JView*, bool) { ++toggles; });
        JFitView(view);
        return view;
    }
    // A key as the platform sends it to the window holding the focus.
    void Key(UINT key) {
        JRouteKeyDown(key, static_cast<std::uint32_t>(KeyData(key)));
        JRouteKeyUp(key, static_cast<std::uint32_t>(KeyData(key)));
    }
    void Click(JWindow* target, int x, int y) {
        SendMessageA(target->handle, WM_LBUTTONDOWN, MK_LBUTTON, Position(x, y));
        SendMessageA(target->handle, WM_LBUTTONUP, 0, Position(x, y));
    }
    JWindow* window = nullptr;
    JView* button = nullptr;
    JView* box = nullptr;
    JView* disabled = nullptr;
    JView* popup = nullptr;
};

TEST_F(KeyFocusTest, TabGoesInReadingOrderSkippingTheDisabledControl) {
    ASSERT_EQ(JKeyFocus(window), nullptr);
    JView* order[] = {button, box, popup, button};
    for (JView* expected : order) {
        JMoveKeyFocus(window, true);
        EXPECT_EQ(JKeyFocus(window), expected);
    }
    JMoveKeyFocus(window, false);
    EXPECT_EQ(JKeyFocus(window), popup);
    EXPECT_TRUE(JHasKeyFocus(popup));
    EXPECT_FALSE(JHasKeyFocus(box));
}

TEST_F(KeyFocusTest, TheFocusedButtonHoldsThePlatformFocusWhileEnabled) {
    auto handle = static_cast<HWND>(JPushButton.nativeHandle(button));
    JSetKeyFocus(window, button);
    EXPECT_EQ(JKeyFocusControl(window), handle);
    JDisableView(button);
    EXPECT_EQ(JKeyFocusControl(window), nullptr);
    EXPECT_NE(GetFocus(), handle); // a disabled control keeps no platform focus
    JMoveKeyFocus(window, true); // Tab goes on from the disabled one
    EXPECT_EQ(JKeyFocus(window), box);
    JSetKeyFocus(window, nullptr);
    EXPECT_EQ(JKeyFocusControl(window), nullptr);
}

TEST_F(KeyFocusTest, SpaceActsOnTheFocusedControlOnly) {
    Key(VK_SPACE); // no focus: the controls are left alone
    EXPECT_EQ(toggles + presses, 0);
    JSetKeyFocus(window, box);
    Key(VK_SPACE);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(JToggleChecked(box));
    JSetKeyFocus(window, button);
    JPushButton.keyDown(button, {' ', ' ', 0}, 0, 0); // the platform's focus elsewhere: the view takes it
    EXPECT_EQ(presses, 1);
    JSetKeyFocus(window, disabled);
    keysToWindow = 0;
    Key(VK_SPACE);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(keysToWindow, 0); // taken all the same, not passed on to the window
}

TEST_F(KeyFocusTest, FocusedPopupOpensOnSpaceAndTheKeysMoveAndPick) {
    JSetKeyFocus(window, popup);
    Key(VK_SPACE);
    ASSERT_NE(JPopupMenuWindow(popup), nullptr);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN); // stops at the last item
    Key(VK_RETURN);
    EXPECT_EQ(JPopupMenuWindow(popup), nullptr);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(JKeyFocus(window), popup); // the focus stays
    Key(VK_SPACE);
    Key(VK_UP);
    Key(VK_ESCAPE);
    EXPECT_EQ(JPopupMenuWindow(popup), nullptr);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(JPopupSelection(popup), 2);
}

TEST_F(KeyFocusTest, AClickLeavesThePopupMenuOpenAndASecondClickPicks) {
    Click(window, popup->x + 5, popup->y + 5);
    JWindow* menu = JPopupMenuWindow(popup);
    ASSERT_NE(menu, nullptr); // open after the release
    EXPECT_EQ(GetCapture(), menu->handle); // a click anywhere comes to it
    RECT content;
    GetClientRect(menu->handle, &content);
    Click(menu, 5, content.bottom - 3); // the last row
    EXPECT_EQ(JPopupMenuWindow(popup), nullptr);
    EXPECT_EQ(picked, 2);
    Click(window, popup->x + 5, popup->y + 5);
    menu = JPopupMenuWindow(popup);
    ASSERT_NE(menu, nullptr);
    HWND handle = menu->handle;
    Click(menu, -20, -20); // outside: closed, nothing picked
    EXPECT_EQ(JPopupMenuWindow(popup), nullptr);
    EXPECT_EQ(picks, 1);
    EXPECT_NE(GetCapture(), handle);
}

} // namespace
