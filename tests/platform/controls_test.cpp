// Push buttons, check boxes and radio buttons, icon views, labels and text
// views in framework windows under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "platform/controls.h"
#include "platform/draw_state.h"
#include "platform/graphics_port.h"
#include "platform/standard_controls.h"
#include "platform/text_drawing.h"
#include "tests/platform/window_fixture.h"

namespace {

class ControlsTest : public WindowTest {
  protected:
    JWindow* NewShownWindow() {
        JWindow* window = Track(JNewWindow(nullptr, "Controls", kWindowFillBackground));
        JShowWindow(window);
        DrainQueue();
        return window;
    }
};

JExtent ExtentIn(JWindow* window, JDrawState* state, const char* text) {
    JMakeWindowPortCurrent(window);
    JSelectState(state);
    JExtent extent = JTextExtent(text);
    JReleasePort();
    return extent;
}

int clicks = 0;
void CountClick(JView*) { ++clicks; }

TEST_F(ControlsTest, PushButtonIsAPlatformButtonSizedByItsTitleAndRunsItsAction) {
    JWindow* window = NewShownWindow();
    JView* button = JNewRootView(&JPushButton, window, 10, 20);
    JSetPushButtonTitle(button, "Press me");
    JFitView(button);
    JExtent title = ExtentIn(window, button->style, "Press me");
    EXPECT_EQ(button->width, title.left + title.right + 19);
    EXPECT_EQ(button->height, title.ascent + title.descent + 9);

    auto handle = static_cast<HWND>(JPushButton.nativeHandle(button));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetParent(handle), window->handle);
    char className[32] = {};
    GetClassNameA(handle, className, sizeof className);
    EXPECT_STRCASEEQ(className, "button");
    char text[32] = {};
    GetWindowTextA(handle, text, sizeof text);
    EXPECT_STREQ(text, "Press me");
    RECT placed;
    GetWindowRect(handle, &placed);
    MapWindowPoints(nullptr, window->handle, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.right - placed.left, button->width);
    EXPECT_FALSE(IsWindowVisible(handle));
    JShowView(button);
    EXPECT_TRUE(IsWindowVisible(handle));

    EXPECT_EQ(GetWindowLongA(handle, GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    JSetPushButtonDefault(button, true);
    EXPECT_EQ(GetWindowLongA(handle, GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);

    clicks = 0;
    JSetPushButtonAction(button, CountClick);
    SendMessageA(window->handle, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle), BN_CLICKED),
                 reinterpret_cast<LPARAM>(handle));
    EXPECT_EQ(clicks, 1);
    // An orphaned platform child is nobody's: nothing runs.
    LONG id = GetWindowLongA(handle, GWL_ID);
    SetWindowLongA(handle, GWL_ID, 3565);
    SendMessageA(window->handle, WM_COMMAND, MAKEWPARAM(3565, BN_CLICKED), reinterpret_cast<LPARAM>(handle));
    EXPECT_EQ(clicks, 1);
    SetWindowLongA(handle, GWL_ID, id);
    JDisableView(button);
    EXPECT_FALSE(IsWindowEnabled(handle));
    JPressPushButton(button);
    EXPECT_EQ(clicks, 1);

    JDisposeView(button);
    EXPECT_FALSE(IsWindow(handle));
}

struct ToggleCall {
    JView* view;
    bool checked;
};
std::vector<ToggleCall> toggleCalls;
void RecordToggle(JView* view, bool checked) { toggleCalls.push_back({view, checked}); }

struct PressCase {
    const char* name;
    std::int16_t releaseDx, releaseDy; // from the view's top-left
    bool flips;
};

constexpr PressCase pressCases[] = {
    {"released inside", 5, 5, true},
    {"released outside to the right", 400, 5, false},
    {"released above", 5, -10, false},
};

TEST_F(ControlsTest, TogglePressReleasedOutsideLeavesItUnchanged) {
    JWindow* window = NewShownWindow();
    for (const JViewClass* viewClass : {&JCheckBox, &JRadioButton}) {
        for (const PressCase& c : pressCases) {
            SCOPED_TRACE(c.name);
            toggleCalls.clear();
            JView* toggle = JNewRootView(viewClass, window, 30, 40);
            JSetToggleTitle(toggle, "Loop");
            JSetToggleAction(toggle, RecordToggle);
            JFitView(toggle);
            JShowView(toggle);
            auto x = static_cast<std::int16_t>(toggle->x + c.releaseDx);
            auto y = static_cast<std::int16_t>(toggle->y + c.releaseDy);
            toggle->viewClass->mouseDown(toggle, kButtonLeft, 35, 45);
            toggle->viewClass->mouseMoved(toggle, x, y);
            toggle->viewClass->mouseUp(toggle, kButtonLeft, x, y);
            EXPECT_EQ(JToggleChecked(toggle), c.flips);
            ASSERT_EQ(toggleCalls.size(), c.flips ? 1u : 0u);
            if (c.flips) EXPECT_TRUE(toggleCalls[0].checked);
            JDisposeView(toggle);
        }
    }
}

TEST_F(ControlsTest, ToggleSizeFromItsTitleAndSetChecked) {
    JWindow* window = NewShownWindow();
    JView* box = JNewRootView(&JCheckBox, window, 0, 0);
    EXPECT_EQ(box->width, 16);
    EXPECT_EQ(box->height, 16);
    JSetToggleTitle(box, "Border");
    JFitView(box);
    JExtent title = ExtentIn(window, box->style, "Border");
    EXPECT_EQ(box->width, 15 + 4 + title.left + title.right + 4);
    EXPECT_EQ(box->height, std::max(15, title.ascent + title.descent) + 4);

    toggleCalls.clear();
    JSetToggleAction(box, RecordToggle);
    JSetToggleChecked(box, true, false);
    EXPECT_TRUE(JToggleChecked(box));
    EXPECT_TRUE(toggleCalls.empty());
    JSetToggleChecked(box, true, true); // unchanged: nothing
    EXPECT_TRUE(toggleCalls.empty());
    JSetToggleChecked(box, false, true);
    ASSERT_EQ(toggleCalls.size(), 1u);
    EXPECT_FALSE(toggleCalls[0].checked);

    // Disabled: a press does nothing.
    JDisableView(box);
    box->viewClass->mouseDown(box, kButtonLeft, 2, 2);
    box->viewClass->mouseUp(box, kButtonLeft, 2, 2);
    EXPECT_FALSE(JToggleChecked(box));
    JDisposeView(box);
}

TEST_F(ControlsTest, LabelOfTheEmptyTextIsAsHighAsTheFont) {
    JWindow* window = NewShownWindow();
    JView* label = JNewRootView(&JLabelView, window, 0, 0);
    EXPECT_EQ(label->width, 4); // no text at all: 0 by 3, framed
    EXPECT_EQ(label->height, 7);
    JSetLabelFrame(label, false);
    JFitView(label);
    EXPECT_EQ(label->width, 0);
    EXPECT_EQ(label->height, 3);
    JSetLabelText(label, "");
    JFitView(label);
    JExtent empty = ExtentIn(window, label->style, "");
    EXPECT_EQ(label->width, empty.left + empty.right);
    EXPECT_EQ(label->height, empty.ascent + empty.descent);
    JDisposeView(label);
}

TEST_F(ControlsTest, TextViewFramedAddsFourAndKeepsAnAskedSize) {
    JWindow* window = NewShownWindow();
    JView* view = JNewRootView(&JTextView, window, 0, 0);
    JSetTextViewText(view, "Kintavo cannot operate without enough memory.");
    JFitView(view);
    std::int16_t framedWidth = view->width, framedHeight = view->height;
    JSetTextViewFrame(view, false);
    JSetViewSize(view, 16, 16);
    JFitView(view);
    EXPECT_EQ(view->width, framedWidth - 4);
    EXPECT_EQ(view->height, framedHeight - 4);
    JSetViewSize(view, 120, 50);
    EXPECT_EQ(view->width, 120);
    EXPECT_EQ(view->height, 50);
    JDisposeView(view);
}

TEST_F(ControlsTest, IconViewIsThirtyTwoSquareAndTakesThePicture) {
    JWindow* window = NewShownWindow();
    JView* icon = JNewRootView(&JIconView, window, 0, 0);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    JSetIconPicture(icon, 128);
    JSetIconPicture(icon, 130); // the first picture is freed
    JDisposeView(icon);
}

} // namespace
