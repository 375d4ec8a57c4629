// The pop-up menu control in a framework window under Wine: its items and
// selection, an adapter of the owner's, its justification and the menu
// window a press opens.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/popup_internal.h"
#include "platform/controls/popup_view.h"
#include "tests/platform/window_fixture.h"

namespace {

// Both helpers work on the one window member, so NewPopup has to run before TakeInvalidation.
class PopupViewTest : public WindowTest {
  protected:
    JView* NewPopup() {
        window = Track(JNewWindow(nullptr, "Popup", kWindowFillBackground));
        JShowWindow(window);
        DrainQueue();
        JView* popup = JNewRootView(&JPopupView, window, 10, 10);
        const char* texts[] = {"one", "two", "three"};
        // The items go in before JFitView, so that the view is fitted with its three texts in
        // place.
        JSetPopupItems(popup, 3, texts);
        JFitView(popup);
        JShowView(popup);
        return popup;
    }
    // Whether the window has a part waiting to be painted, then none.
    bool TakeInvalidation() {
        // FALSE asks for the update area without erasing. Validating the whole client area
        // afterwards means the next call reports only what was invalidated in between.
        RECT update{};
        bool invalid = GetUpdateRect(window->handle, &update, FALSE);
        ValidateRect(window->handle, nullptr);
        return invalid;
    }
    JWindow* window = nullptr;
};

// Kept at namespace scope so that the action, a lambda without captures, can reach it; the test
// resets it first.
int actions = 0;

TEST_F(PopupViewTest, ItemsAnswerTheirTextsAndTheSelectionIsStoredWithoutTheAction) {
    JView* popup = NewPopup();
    actions = 0;
    JSetPopupAction(popup, [](JView*, std::int16_t) { ++actions; });
    EXPECT_STREQ(JPopupItemText(popup, 0), "one");
    EXPECT_STREQ(JPopupItemText(popup, 2), "three");
    // Index 3 is one past the last item and -1 one before the first; both answer null instead of a
    // text.
    EXPECT_EQ(JPopupItemText(popup, 3), nullptr);
    EXPECT_EQ(JPopupItemText(popup, -1), nullptr);
    EXPECT_EQ(JPopupSelection(popup), 0);
    // Clears the painting still due from showing the view, so that the later check sees only the
    // effect of the new selection.
    TakeInvalidation();
    JSetPopupSelection(popup, 2);
    EXPECT_EQ(JPopupSelection(popup), 2);
    EXPECT_TRUE(TakeInvalidation());
    EXPECT_EQ(actions, 0);
    JDisposeView(popup);
}

TEST_F(PopupViewTest, JustificationIsStoredAndRedrawn) {
    JView* popup = NewPopup();
    TakeInvalidation();
    JSetPopupJustification(popup, JJustification::Right);
    EXPECT_EQ(JPopupOf(popup)->justification, JJustification::Right);
    EXPECT_TRUE(TakeInvalidation());
    JDisposeView(popup);
}

// The owner's items: numbers as texts, each 30 by 12.
std::vector<std::string> freed;
// The entries are positional, so their order matters. Each item is a heap string that the third
// function makes, "1" becoming "#1", and the fifth deletes. The fourth returns a pointer into that
// string, valid only until the item is freed.
const JItemAdapter kNumberItems = {
    [](JView*, void*, std::int16_t* width, std::int16_t* height) {
        *width = 30;
        *height = 12;
    },
    [](JView*, void*, JRect, JRect, bool) {},
    [](JView*, const char* text) -> void* { return new std::string(std::string("#") + text); },
    [](JView*, void* item) { return static_cast<std::string*>(item)->c_str(); },
    [](JView*, void* item) {
        // The text is copied before the delete, so the test can check which items were freed and
        // in what order.
        freed.push_back(*static_cast<std::string*>(item));
        delete static_cast<std::string*>(item);
    },
    [](JView*, void*) { return true; },
};

TEST_F(PopupViewTest, AnAdapterFreesTheOldItemsAndMakesAndMeasuresTheNew) {
    JView* popup = NewPopup();
    JSetPopupAdapter(popup, kNumberItems); // the text items go with the framework's operations
    // Changing the adapter drops the items, since those made by one adapter cannot be read or
    // freed by another.
    EXPECT_EQ(JPopupItemText(popup, 0), nullptr);
    freed.clear();
    const char* texts[] = {"1", "2"};
    JSetPopupItems(popup, 2, texts);
    EXPECT_STREQ(JPopupItemText(popup, 1), "#2");
    EXPECT_EQ(JPopupOf(popup)->maxItemWidth, 30);
    // One pixel, then 12 + 1 for each of the two items, makes 27.
    EXPECT_EQ(JPopupOf(popup)->listHeight, 1 + 2 * (12 + 1));
    // Setting the same adapter again still frees the items, first to last, through the adapter
    // that made them.
    JSetPopupAdapter(popup, kNumberItems);
    EXPECT_EQ(freed, (std::vector<std::string>{"#1", "#2"}));
    JDisposeView(popup);
}

TEST_F(PopupViewTest, APressOpensTheMenuWindowAndClosingForgetsIt) {
    JView* popup = NewPopup();
    EXPECT_EQ(JPopupMenuWindow(popup), nullptr);
    // The press lies 5 pixels inside the view's top left corner; the sums are ints and need the
    // cast back to 16 bits.
    JOpenPopupMenu(popup, 16, static_cast<std::int16_t>(popup->x + 5), static_cast<std::int16_t>(popup->y + 5));
    JWindow* menu = JPopupMenuWindow(popup);
    // A fatal check, because the next line reads the window's handle.
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(IsWindowVisible(menu->handle));
    JClosePopupMenu(popup);
    EXPECT_EQ(JPopupMenuWindow(popup), nullptr);
    JDisposeView(popup);
}

} // namespace
