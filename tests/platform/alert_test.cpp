// Alerts under Wine: geometry, the default and cancel keys, every way of
// closing the window, the modal window without a system menu, JAlert's own
// loop, and an open alert laying itself out again when it comes onto a
// display of another scale.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/display_scale.h"
#include "platform/controls/alert.h"
#include "platform/controls/controls.h"
#include "platform/input/input_routing.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/fonts.h"
#include "platform/loop/event_loop.h"
#include "platform/windows/window_dpi.h"
#include "tests/platform/window_fixture.h"
#include "views/alert_layout.h"

namespace {

// What the alert's callback reported. The tests expect only 0 or 1 as an answer, so 255 marks that
// none has come, and the count shows a missing or repeated call.
struct Answers {
    int calls = 0;
    std::uint8_t last = 255;
};

void Answer(void* userData, std::uint8_t first) {
    auto* answers = static_cast<Answers*>(userData);
    ++answers->calls;
    answers->last = first;
}

// The alert's root views in creation order: icon, text, first, second.
JView* Root(JWindow* window, int index) { return window->rootViews[index]; }

// Only compares pointers with the windows still in the list, so it may be asked about an alert
// that has already been destroyed.
bool IsOpen(JWindow* window) {
    for (JWindow* w = JFirstWindow(); w; w = JNextWindow(w))
        if (w == window) return true;
    return false;
}

// Keys reach the active window: wait (with a deadline) until the alert is it.
bool BecomesActive(JWindow* window) {
    SetForegroundWindow(window->handle);
    // The loop takes the difference as signed, so a wrapping tick count does no harm: with a
    // deadline of 5 and a count of 0xFFFFFFFF it is -6, which still means time is left.
    DWORD deadline = GetTickCount() + 5000;
    while (JActiveWindow() != window && static_cast<LONG>(GetTickCount() - deadline) < 0) JEventPass(nullptr);
    return JActiveWindow() == window;
}

// A failed ASSERT returns from this helper only: no key is posted and the calling test runs on
// into its own expectations. The keys are posted, not sent, so they take effect when the caller
// drains the queue.
void SendKey(JWindow* window, WPARAM key) {
    ASSERT_TRUE(BecomesActive(window));
    PostMessageA(window->handle, WM_KEYDOWN, key, 1);
    // The value is a repeat count of 1 with bits 30 and 31 set, which say that the key was down
    // before and is now going up.
    PostMessageA(window->handle, WM_KEYUP, key, 0xC0000001);
}

class AlertTest : public WindowTest {
protected:
    // As the system sends it when the alert comes onto a display of `dpi`:
    // the outer rectangle scaled from the framework's dpi, at (left, top).
    static void ChangeAlertDpi(JWindow* alert, int dpi, int left, int top) {
        RECT now{};
        GetWindowRect(alert->handle, &now);
        const int old = JFrameworkDpi();
        RECT suggested{left, top, left + (now.right - now.left) * dpi / old,
                       top + (now.bottom - now.top) * dpi / old};
        SendMessageA(alert->handle, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        DrainQueue();
    }
};

TEST_F(AlertTest, OneButtonAlertIsLaidOutByTheArithmetic) {
    Answers answers;
    JWindow* alert = JAlertAsync(nullptr, nullptr, 128, "Out of Memory", "Ok", nullptr, Answer, &answers);
    ASSERT_EQ(alert->rootViewCount, 3);
    JView* icon = Root(alert, 0);
    JView* text = Root(alert, 1);
    JView* button = Root(alert, 2);
    JAlertLayout layout = JLayOutAlert({{icon->width, icon->height}, {text->width, text->height},
                                        {button->width, button->height}, {}, false},
                                       kBaseDpi);
    JRect content = JContentRect(alert);
    EXPECT_EQ(content.right - content.left, layout.content.width);
    EXPECT_EQ(content.bottom - content.top, layout.content.height);
    EXPECT_EQ(text->x, layout.text.x);
    EXPECT_EQ(text->y, 4);
    EXPECT_EQ(button->x, layout.first.x);
    EXPECT_EQ(button->y, layout.first.y);
    EXPECT_EQ(icon->x, 4);
    EXPECT_EQ(JModalWindow(), alert);
    EXPECT_EQ(GetWindowLongA(alert->handle, GWL_STYLE) & WS_SYSMENU, 0);
    EXPECT_TRUE(IsWindowVisible(alert->handle));
    auto handle = static_cast<HWND>(JPushButton.nativeHandle(button));
    EXPECT_EQ(GetWindowLongA(handle, GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);

    SendKey(alert, VK_RETURN);
    DrainQueue();
    EXPECT_EQ(answers.calls, 1);
    EXPECT_EQ(answers.last, 1);
    EXPECT_FALSE(IsOpen(alert));
    EXPECT_EQ(JModalWindow(), nullptr);
}

// How the user answers or closes the window: a key, the close command of
// the close box or the window manager, or Alt+F4 (the platform turns it
// into the close command).
enum class Way : std::uint8_t { Return, Escape, CloseCommand, AltF4 };

void Close(JWindow* window, Way way) {
    switch (way) {
    case Way::Return: SendKey(window, VK_RETURN); break;
    case Way::Escape: SendKey(window, VK_ESCAPE); break;
    case Way::CloseCommand: PostMessageA(window->handle, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case Way::AltF4:
        ASSERT_TRUE(BecomesActive(window));
        PostMessageA(window->handle, WM_SYSKEYDOWN, VK_F4, 0x20000001); // bit 29: Alt is down
        break;
    }
}

struct CloseCase {
    const char* name;
    const char* second; // null: one button
    Way way;
    std::uint8_t answer;
};

// Anything but the default button gives the cancelling answer: the second
// button, or the only one.
constexpr CloseCase closeCases[] = {
    {"Return presses the first button", "No", Way::Return, 1},
    {"Escape presses the second", "No", Way::Escape, 0},
    {"the close command answers the second", "No", Way::CloseCommand, 0},
    {"Alt+F4 answers the second", "No", Way::AltF4, 0},
    {"Return on one button", nullptr, Way::Return, 1},
    {"Escape presses the only button", nullptr, Way::Escape, 1},
    {"the close command answers the only button", nullptr, Way::CloseCommand, 1},
    {"Alt+F4 answers the only button", nullptr, Way::AltF4, 1},
};

TEST_F(AlertTest, EveryWayOfClosingGivesOneAnswerAndFreesTheModalWindow) {
    for (const CloseCase& c : closeCases) {
        SCOPED_TRACE(c.name);
        Answers answers;
        JWindow* alert = JAlertAsync(nullptr, nullptr, 130, "Save changes?", "Yes", c.second, Answer, &answers);
        ASSERT_EQ(alert->rootViewCount, c.second ? 4 : 3);
        if (c.second) {
            EXPECT_GT(Root(alert, 2)->x, Root(alert, 3)->x); // the default button at the right
        }
        Close(alert, c.way);
        DrainQueue();
        EXPECT_EQ(answers.calls, 1);
        EXPECT_EQ(answers.last, c.answer);
        EXPECT_FALSE(IsOpen(alert));
        EXPECT_EQ(JModalWindow(), nullptr);
    }
}

TEST_F(AlertTest, ClickingTheSecondButtonAnswersZero) {
    Answers answers;
    JWindow* alert = JAlertAsync(nullptr, nullptr, 130, "Save changes?", "Yes", "No", Answer, &answers);
    auto second = static_cast<HWND>(JPushButton.nativeHandle(Root(alert, 3)));
    // This is the message a clicked button sends its parent. SendMessageA returns after the window
    // has handled it, so the answer can be checked without draining the queue.
    SendMessageA(alert->handle, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(second), BN_CLICKED),
                 reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(answers.calls, 1);
    EXPECT_EQ(answers.last, 0);
    EXPECT_FALSE(IsOpen(alert));
}

JViewSize SizeOf(const JView* view) { return {view->width, view->height}; }

TEST_F(AlertTest, OpenAlertLaysItselfOutAgainOnADisplayOfAnotherScale) {
    Answers answers;
    JWindow* alert = JAlertAsync(nullptr, nullptr, 130, "Save changes?", "Yes", "No", Answer, &answers);
    const JViewSize base{alert->geometry.contentWidth, alert->geometry.contentHeight};
    const JViewSize baseIcon = SizeOf(Root(alert, 0)), baseText = SizeOf(Root(alert, 1));
    const JViewSize baseButton = SizeOf(Root(alert, 2));
    RECT baseOuter{};
    GetWindowRect(alert->handle, &baseOuter);

    ChangeAlertDpi(alert, 144, 50, 40);
    EXPECT_EQ(JFrameworkDpi(), 144);
    EXPECT_EQ(JStates().titleTextState->font->size, 22); // the text's font: 15 at 96 dpi
    RECT outer{};
    GetWindowRect(alert->handle, &outer);
    EXPECT_EQ(outer.left, 50); // where the system suggested
    EXPECT_EQ(outer.top, 40);
    // Every view measured anew: the picture at twice its size, the text and
    // the buttons in the larger font with their margins scaled.
    EXPECT_EQ(Root(alert, 0)->width, 2 * baseIcon.width);
    EXPECT_EQ(Root(alert, 0)->height, 2 * baseIcon.height);
    EXPECT_GE(Root(alert, 1)->height, baseText.height * 3 / 2 - 2);
    EXPECT_GE(Root(alert, 2)->height, baseButton.height * 3 / 2 - 1);
    EXPECT_LE(Root(alert, 2)->height, baseButton.height * 3 / 2 + 1);
    JAlertLayout layout = JLayOutAlert({SizeOf(Root(alert, 0)), SizeOf(Root(alert, 1)), SizeOf(Root(alert, 2)),
                                        SizeOf(Root(alert, 3)), true},
                                       144);
    EXPECT_EQ(alert->geometry.contentWidth, layout.content.width);
    EXPECT_EQ(alert->geometry.contentHeight, layout.content.height);
    EXPECT_GE(layout.content.height, base.height * 3 / 2 - 2);
    EXPECT_EQ(Root(alert, 1)->x, layout.text.x);
    EXPECT_EQ(Root(alert, 2)->x, layout.first.x);
    EXPECT_EQ(Root(alert, 3)->y, layout.second.y);

    // Back at 96 dpi it is as it opened.
    ChangeAlertDpi(alert, 96, baseOuter.left, baseOuter.top);
    EXPECT_EQ(JFrameworkDpi(), 96);
    EXPECT_EQ(alert->geometry.contentWidth, base.width);
    EXPECT_EQ(alert->geometry.contentHeight, base.height);
    EXPECT_EQ(SizeOf(Root(alert, 1)).width, baseText.width);
    SendKey(alert, VK_RETURN);
    DrainQueue();
    EXPECT_EQ(answers.calls, 1);
    EXPECT_FALSE(IsOpen(alert));
}

// JAlert runs its own passes: a hook posts a key or the close command once
// the alert is active. A close that left the loop waiting would never return.
struct Posted {
    const char* name;
    UINT message;
    WPARAM wParam;
    std::uint8_t answer;
};

constexpr Posted postedCases[] = {
    {"Return", WM_KEYDOWN, VK_RETURN, 1},
    {"Escape", WM_KEYDOWN, VK_ESCAPE, 0},
    {"the close command", WM_SYSCOMMAND, SC_CLOSE, 0},
};

HHOOK hook = nullptr;
const Posted* toPost = nullptr;

LRESULT CALLBACK OnActivation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && JWindowOfHandle(reinterpret_cast<HWND>(wParam)) && toPost) {
        PostMessageA(reinterpret_cast<HWND>(wParam), toPost->message, toPost->wParam, toPost->message == WM_KEYDOWN);
        toPost = nullptr;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

TEST_F(AlertTest, JAlertWaitsForTheButtonAndReturnsWhichOne) {
    hook = SetWindowsHookExA(WH_CBT, OnActivation, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (const Posted& c : postedCases) {
        SCOPED_TRACE(c.name);
        toPost = &c;
        EXPECT_EQ(JAlert(nullptr, nullptr, 128, "Out of Memory", "Ok", "More Info"), c.answer);
        EXPECT_EQ(JModalWindow(), nullptr);
    }
    UnhookWindowsHookEx(hook);
}

} // namespace
