// Push buttons, check boxes and radio buttons, icon views, labels and text
// views in framework windows under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/edit_menu.h"
#include "core/menus.h"
#include "platform/controls/controls.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/text_drawing.h"
#include "platform/input/routing_hooks.h"
#include "tests/platform/window_fixture.h"
#include "ui/recorder_menu_bar.h"

namespace {

class ControlsTest : public WindowTest {
  protected:
    JWindow* NewShownWindow() {
        JWindow* window = Track(JNewWindow(nullptr, "Controls", kWindowFillBackground));
        // The queue is emptied after showing, so that messages left from creating the window do
        // not mix with those a test causes.
        JShowWindow(window);
        DrainQueue();
        return window;
    }
};

// Measures the text with the control's own style, so that the expected sizes follow the installed
// font. The style is selected after the window's port is made current, because selecting applies
// to the current port.
JExtent ExtentIn(JWindow* window, JDrawState* state, const char* text) {
    JMakeWindowPortCurrent(window);
    JSelectState(state);
    JExtent extent = JTextExtent(text);
    JReleasePort();
    return extent;
}

// The action is a plain function that gets only the view, so the count is global and a test sets
// it to 0 before use.
int clicks = 0;
void CountClick(JView*) { ++clicks; }

TEST_F(ControlsTest, PushButtonIsAPlatformButtonSizedByItsTitleAndRunsItsAction) {
    JWindow* window = NewShownWindow();
    JView* button = JNewRootView(&JPushButton, window, 10, 20);
    JSetPushButtonTitle(button, "Press me");
    JFitView(button);
    JExtent title = ExtentIn(window, button->style, "Press me");
    // The button adds a fixed margin to its title: a title 50 wide and 15 high gives a button of
    // 69 by 24.
    EXPECT_EQ(button->width, title.left + title.right + 19);
    EXPECT_EQ(button->height, title.ascent + title.descent + 9);

    auto handle = static_cast<HWND>(JPushButton.nativeHandle(button));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetParent(handle), window->handle);
    char className[32] = {};
    GetClassNameA(handle, className, sizeof className);
    // Windows ignores case in window class names, so the comparison does too.
    EXPECT_STRCASEEQ(className, "button");
    char text[32] = {};
    GetWindowTextA(handle, text, sizeof text);
    EXPECT_STREQ(text, "Press me");
    RECT placed;
    GetWindowRect(handle, &placed);
    // GetWindowRect answers in screen coordinates. A RECT is two points, so mapping 2 points from
    // the screen to the parent gives the position the view was created with.
    MapWindowPoints(nullptr, window->handle, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.right - placed.left, button->width);
    // The platform button exists from the start but stays hidden until JShowView.
    EXPECT_FALSE(IsWindowVisible(handle));
    JShowView(button);
    EXPECT_TRUE(IsWindowVisible(handle));

    EXPECT_EQ(GetWindowLongA(handle, GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    JSetPushButtonDefault(button, true);
    // The low four bits of a button's style hold its type, so they are compared as a whole.
    EXPECT_EQ(GetWindowLongA(handle, GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);

    clicks = 0;
    JSetPushButtonAction(button, CountClick);
    // This is what a real button sends its parent: the control's id in the low word, BN_CLICKED in
    // the high word and its handle in lParam. SendMessage returns after the handling, so the count
    // can be read at once.
    SendMessageA(window->handle, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle), BN_CLICKED),
                 reinterpret_cast<LPARAM>(handle));
    EXPECT_EQ(clicks, 1);
    // An orphaned platform child is nobody's: nothing runs.
    LONG id = GetWindowLongA(handle, GWL_ID);
    // lParam still carries the button's real handle, so this shows that the handle alone does not
    // lead to the view; the id has to match too.
    SetWindowLongA(handle, GWL_ID, 3565);
    SendMessageA(window->handle, WM_COMMAND, MAKEWPARAM(3565, BN_CLICKED), reinterpret_cast<LPARAM>(handle));
    EXPECT_EQ(clicks, 1);
    // The button gets its own id back before the rest of the test uses it.
    SetWindowLongA(handle, GWL_ID, id);
    JDisableView(button);
    EXPECT_FALSE(IsWindowEnabled(handle));
    // Pressing from code obeys the disabled state as well: the count stays at 1.
    JPressPushButton(button);
    EXPECT_EQ(clicks, 1);

    JDisposeView(button);
    EXPECT_FALSE(IsWindow(handle));
}

struct ToggleCall {
    JView* view;
    bool checked;
};
// Shared by the toggle tests, so each clears it before its first recorded call.
std::vector<ToggleCall> toggleCalls;
void RecordToggle(JView* view, bool checked) { toggleCalls.push_back({view, checked}); }

// One press of a toggle: where the mouse is released, and whether that changes the toggle.
struct PressCase {
    const char* name;
    std::int16_t releaseDx, releaseDy; // from the view's top-left
    bool flips;
};

// The view is at (30, 40), so the releases fall at (35, 45), (430, 45) and (35, 30).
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
            // A new view for each case, so that each starts unchecked and `flips` can be compared
            // directly with the checked state.
            JView* toggle = JNewRootView(viewClass, window, 30, 40);
            JSetToggleTitle(toggle, "Loop");
            JSetToggleAction(toggle, RecordToggle);
            JFitView(toggle);
            JShowView(toggle);
            auto x = static_cast<std::int16_t>(toggle->x + c.releaseDx);
            auto y = static_cast<std::int16_t>(toggle->y + c.releaseDy);
            // The class's handlers are called directly, with window coordinates: (35, 45) is 5
            // pixels inside the view each way. The move comes before the release, as with a real
            // mouse.
            toggle->viewClass->mouseDown(toggle, kButtonLeft, 35, 45);
            toggle->viewClass->mouseMoved(toggle, x, y);
            toggle->viewClass->mouseUp(toggle, kButtonLeft, x, y);
            EXPECT_EQ(JToggleChecked(toggle), c.flips);
            // Stops the test when the count is wrong, since the next check reads the first
            // element.
            ASSERT_EQ(toggleCalls.size(), c.flips ? 1u : 0u);
            if (c.flips) {
                EXPECT_TRUE(toggleCalls[0].checked);
            }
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
    // A 15-pixel box, a gap of 4, the title and 4 more: a title 40 wide gives 63. The height is
    // the taller of box and title plus 4, so a title 12 high gives 19 and one 16 high gives 20.
    EXPECT_EQ(box->width, 15 + 4 + title.left + title.right + 4);
    EXPECT_EQ(box->height, std::max(15, title.ascent + title.descent) + 4);

    toggleCalls.clear();
    JSetToggleAction(box, RecordToggle);
    // The last argument decides whether the action runs. With false the state changes silently.
    JSetToggleChecked(box, true, false);
    EXPECT_TRUE(JToggleChecked(box));
    EXPECT_TRUE(toggleCalls.empty());
    JSetToggleChecked(box, true, true); // unchanged: nothing
    EXPECT_TRUE(toggleCalls.empty());
    // A real change with notification runs the action once and passes the new state.
    JSetToggleChecked(box, false, true);
    ASSERT_EQ(toggleCalls.size(), 1u);
    EXPECT_FALSE(toggleCalls[0].checked);

    // Disabled: a press does nothing.
    JDisableView(box);
    // The box is unchecked at this point, so a press that took effect would show up as checked.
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
    // The frame accounts for 4 in each direction: 4 by 7 becomes 0 by 3 once the view is fitted
    // again.
    JSetLabelFrame(label, false);
    JFitView(label);
    EXPECT_EQ(label->width, 0);
    EXPECT_EQ(label->height, 3);
    // An empty text is not the same as no text: it takes its height from the font instead of the
    // fixed 3.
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
    // This size is there to be overruled: JFitView measures the text again and ignores the 16 by
    // 16.
    JSetViewSize(view, 16, 16);
    JFitView(view);
    EXPECT_EQ(view->width, framedWidth - 4);
    EXPECT_EQ(view->height, framedHeight - 4);
    // Without a JFitView after it, the size asked for stays, whatever the text needs.
    JSetViewSize(view, 120, 50);
    EXPECT_EQ(view->width, 120);
    EXPECT_EQ(view->height, 50);
    JDisposeView(view);
}

TEST_F(ControlsTest, TextViewJustificationRedraws) {
    JWindow* window = NewShownWindow();
    JView* view = JNewRootView(&JTextView, window, 0, 0);
    JSetTextViewText(view, "Kintavo");
    JSetViewSize(view, 120, 30);
    JShowView(view);
    // Paints what is pending and so empties the update region. A region found afterwards can only
    // come from the new justification.
    UpdateWindow(window->handle);
    JSetTextViewJustification(view, JJustification::Right);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(window->handle, &update, FALSE));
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

int scrollCalls = 0;
// Hold the last call's arguments. The part starts at -1, which the requests below do not produce.
std::int16_t scrolledPart = -1, scrolledAmount = 0;
int RecordScroll(JView*, std::int16_t part, std::int16_t amount) {
    ++scrollCalls;
    scrolledPart = part;
    scrolledAmount = amount;
    return 0;
}

TEST_F(ControlsTest, ScrollBarTurnedUprightIsCreatedAgainVerticalWithItsRangeAndPosition) {
    JWindow* window = NewShownWindow();
    JView* bar = JNewRootView(&JScrollBar, window, 10, 10);
    JSetViewSize(bar, 100, 16);
    JSetScrollBarMaximum(bar, 20);
    JSetScrollBarPosition(bar, 7);
    auto before = static_cast<HWND>(JScrollBar.nativeHandle(bar));
    // SBS_VERT is a single bit that a horizontal bar lacks. The bar is wider than high, so it
    // starts out horizontal.
    EXPECT_EQ(GetWindowLongA(before, GWL_STYLE) & SBS_VERT, 0);
    JShowView(bar);

    // Now higher than wide, the bar gets a new platform control and the old one is destroyed. A
    // handle fetched before a size change may be dead, so it has to be asked for again.
    JSetViewSize(bar, 16, 100);
    auto after = static_cast<HWND>(JScrollBar.nativeHandle(bar));
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_EQ(GetWindowLongA(after, GWL_STYLE) & SBS_VERT, SBS_VERT);
    // The new control has to take over what the old one had: being visible, the range and the
    // position.
    EXPECT_TRUE(IsWindowVisible(after));
    // Preset to -1, so that a failed read could not pass for a range starting at 0.
    int low = -1, high = -1;
    GetScrollRange(after, SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 20);
    EXPECT_EQ(GetScrollPos(after, SB_CTL), 7);

    // Clamped into the range; a lower maximum lowers the position.
    JSetScrollBarPosition(bar, 30);
    EXPECT_EQ(JScrollBarPosition(bar), 20);
    JSetScrollBarMaximum(bar, 5);
    EXPECT_EQ(JScrollBarPosition(bar), 5);
    EXPECT_EQ(GetScrollPos(after, SB_CTL), 5);
    // A negative maximum becomes 0.
    JSetScrollBarMaximum(bar, -3);
    EXPECT_EQ(JScrollBarMaximum(bar), 0);

    // A scroll request reaches the handler of its part; tracking calls nothing.
    JSetScrollBarHandlers(bar, RecordScroll, RecordScroll, RecordScroll, RecordScroll);
    scrollCalls = 0;
    // A page down arrives as part 1 with an amount of 1.
    SendMessageA(window->handle, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(after));
    EXPECT_EQ(scrollCalls, 1);
    EXPECT_EQ(scrolledPart, 1);
    EXPECT_EQ(scrolledAmount, 1);
    // For a released thumb the amount is the position from the high word of wParam, here 3.
    SendMessageA(window->handle, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), reinterpret_cast<LPARAM>(after));
    EXPECT_EQ(scrolledPart, 3);
    EXPECT_EQ(scrolledAmount, 3);
    // Sent while the thumb is still being dragged; the count stays at the 2 calls made before.
    SendMessageA(window->handle, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4), reinterpret_cast<LPARAM>(after));
    EXPECT_EQ(scrollCalls, 2);
    JDisposeView(bar);
}

TEST_F(ControlsTest, ScrollBarDefaultSizes) {
    JWindow* window = NewShownWindow();
    JView* bar = JNewRootView(&JScrollBar, window, 0, 0);
    JFitView(bar);
    EXPECT_EQ(bar->width, 50);
    EXPECT_EQ(bar->height, 16);
    // A size of 0 asks for the default in that direction: the width becomes 16 and the height
    // stays 80.
    JSetViewSize(bar, 0, 80);
    EXPECT_EQ(bar->width, 16);
    EXPECT_EQ(bar->height, 80);
    JDisposeView(bar);
}

struct EndCall {
    JView* field;
    bool hadEvent;
    std::uint8_t character;
};
std::vector<EndCall> endCalls;
void RecordEnd(JView* field, const JKeyEvent* event) {
    // Copies what the checks need and does not keep the event pointer past the call. Without an
    // event the character is recorded as 0.
    endCalls.push_back({field, event != nullptr, event ? event->character : std::uint8_t{0}});
}

struct KeyEndCase {
    const char* name;
    bool multiLine;
    WPARAM key;
    bool ends;
    const char* text; // afterwards
};

// The text before each key is "ab" with the caret at its end. A line break is expected as a lone
// "\n".
constexpr KeyEndCase keyEndCases[] = {
    {"Return in a single-line field ends editing with the Return event", false, VK_RETURN, true, "ab"},
    {"Tab in a single-line field ends editing, no tab inserted", false, VK_TAB, true, "ab"},
    {"Tab in a multi-line field ends editing too", true, VK_TAB, true, "ab"},
    {"Return in a multi-line field breaks the line", true, VK_RETURN, false, "ab\n"},
    {"a letter is inserted and editing goes on", false, 'C', false, "abc"},
};

class FieldTest : public ControlsTest {
  protected:
    void TearDown() override {
        // Editing ends and the edit menu is removed while the menu bar still exists; the bar is
        // freed after both.
        JEndTextEditing();
        JInstallEditMenu(0);
        if (bar) JFreeMenuBar(bar);
        // A test may leave Ctrl and Alt marked as held down. The state belongs to the thread, so
        // later tests would see it too.
        BYTE state[256] = {};
        SetKeyboardState(state);
        ControlsTest::TearDown();
    }
    // Returns a shown field that is being edited, with the caret after "ab" and RecordEnd called
    // when editing ends.
    JView* EditedField(JWindow* window, bool multiLine) {
        JView* field = JNewRootView(&JTextField, window, 10, 10);
        JSetTextFieldMultiLine(field, multiLine);
        JSetTextFieldText(field, "ab");
        // A height of 0 leaves a single-line field at its default height.
        JSetViewSize(field, 120, multiLine ? 60 : 0);
        JSetTextFieldEditCallbacks(field, nullptr, RecordEnd);
        JShowView(field);
        auto handle = static_cast<HWND>(JTextField.nativeHandle(field));
        // Taking the focus is what starts the editing, so the text, the size and the callbacks are
        // set before it.
        SetFocus(handle);
        // An empty selection at 2 puts the caret behind "ab", so typed and pasted text is
        // appended.
        SendMessageA(handle, EM_SETSEL, 2, 2);
        return field;
    }
    // Stays null in tests without menus; a bar stored here is freed by TearDown.
    JMenuBar* bar = nullptr;
};

TEST_F(FieldTest, TheOwnersValueIsKeptAndATextOutgrowingTheFieldAsksForAWidth) {
    JWindow* window = NewShownWindow();
    JView* field = EditedField(window, false);
    JSetTextFieldValue(field, -1234);
    EXPECT_EQ(JTextFieldValue(field), -1234);
    // Static, because a lambda without captures is needed for a plain callback and it can still
    // reach a static local.
    static std::vector<std::int16_t> asked;
    asked.clear();
    JSetTextFieldResizeCallback(field, [](JView*, std::int16_t width, std::int16_t) { asked.push_back(width); });
    JSetTextFieldText(field, "a text far too long for a field only one hundred and twenty pixels wide");
    auto handle = static_cast<HWND>(JTextField.nativeHandle(field));
    SendMessageA(handle, WM_KEYDOWN, 'C', 0); // typed: the text changed
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_GT(asked[0], 120);
    JSetViewSize(field, static_cast<std::int16_t>(asked[0] + 10), 0); // as an owner would, with room
    SendMessageA(handle, WM_KEYDOWN, 'C', 0);
    EXPECT_EQ(asked.size(), 1u); // the field's width fits the text: nothing asked
    JDisposeView(field);
}

TEST_F(FieldTest, ReturnAndTabEndEditing) {
    JWindow* window = NewShownWindow();
    for (const KeyEndCase& c : keyEndCases) {
        SCOPED_TRACE(c.name);
        endCalls.clear();
        JView* field = EditedField(window, c.multiLine);
        ASSERT_EQ(JEditedTextField(), field);
        auto handle = static_cast<HWND>(JTextField.nativeHandle(field));
        SendMessageA(handle, WM_KEYDOWN, c.key, 1);
        // Follows the key message as it would from a keyboard. The key codes of Return and Tab
        // equal their characters, 13 and 9; the letter's key code is the capital, so the small one
        // is sent.
        SendMessageA(handle, WM_CHAR, c.key == 'C' ? 'c' : c.key, 1);
        EXPECT_STREQ(JTextFieldText(field), c.text);
        EXPECT_EQ(JEditedTextField() == nullptr, c.ends);
        ASSERT_EQ(endCalls.size(), c.ends ? 1u : 0u);
        if (c.ends) {
            EXPECT_TRUE(endCalls[0].hadEvent);
            EXPECT_EQ(endCalls[0].character, c.key == VK_RETURN ? kKeyReturn : kKeyTab);
        }
        // Ends the editing in the rows where the key did not. An end recorded here is cleared
        // before the next row.
        JEndTextEditing();
        JDisposeView(field);
    }
}

// The clipboard as another program sets it: `text`, or empty.
void SetClipboard(HWND owner, const char* text) {
    // A failure here leaves only this helper; the calling test goes on with the clipboard as it
    // was.
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    if (text) {
        // The clipboard takes movable memory, and CF_TEXT ends with a zero byte: "xyz" needs 4
        // bytes.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(GlobalLock(memory), text, std::strlen(text) + 1);
        GlobalUnlock(memory);
        // Once this succeeds the memory belongs to the system, so it is not freed here.
        SetClipboardData(CF_TEXT, memory);
    }
    CloseClipboard();
}

TEST_F(FieldTest, CtrlAltVPastesIntoTheEditedField) {
    bar = BuildMenuBar();
    JSetCurrentMenuBar(bar);
    JInstallEditMenu(kEditAll);
    JWindow* window = NewShownWindow();
    // Set before the editing starts, so Paste is enabled from the beginning.
    SetClipboard(window->handle, "xyz");

    JView* field = EditedField(window, false);
    ASSERT_EQ(JEditedTextField(), field);
    EXPECT_EQ(JEditItems() & kEditPaste, kEditPaste);
    BYTE state[256] = {};
    // The high bit marks a key as held down; VK_MENU is the Alt key.
    state[VK_CONTROL] = state[VK_MENU] = 0x80;
    SetKeyboardState(state);
    auto handle = static_cast<HWND>(JTextField.nativeHandle(field));
    // Bit 29 of lParam says that Alt is held, and the low 1 is the repeat count.
    SendMessageA(handle, WM_SYSKEYDOWN, 'V', 0x20000001);
    EXPECT_STREQ(JTextFieldText(field), "abxyz");
    EXPECT_EQ(JEditedTextField(), field); // pasting keeps the editing going
    JDisposeView(field);
}

// Paste is enabled while the clipboard holds text, as it changes during the
// editing; when the editing ends the items are disabled and stay so.
TEST_F(FieldTest, PasteFollowsTheClipboardWhileAFieldIsEdited) {
    bar = BuildMenuBar();
    JSetCurrentMenuBar(bar);
    JInstallEditMenu(kEditAll);
    JWindow* window = NewShownWindow();
    SetClipboard(window->handle, nullptr);
    JView* field = EditedField(window, false);
    ASSERT_EQ(JEditedTextField(), field);
    EXPECT_EQ(JEditItems() & kEditPaste, 0);
    SetClipboard(window->handle, "xyz");
    // The change reaches the program as a message, so the queue has to be emptied before the items
    // are read.
    DrainQueue();
    EXPECT_EQ(JEditItems() & kEditPaste, kEditPaste);
    SetClipboard(window->handle, nullptr);
    DrainQueue();
    EXPECT_EQ(JEditItems() & kEditPaste, 0);
    JEndTextEditing();
    // Text is on the clipboard again, but with no field being edited it must not enable Paste.
    SetClipboard(window->handle, "xyz");
    DrainQueue();
    // The whole mask is 0, so the other edit items are off as well.
    EXPECT_EQ(JEditItems(), 0);
    JDisposeView(field);
}

} // namespace
