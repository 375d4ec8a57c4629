/*
 * Exercises the life of menus, items and bars: numbering, enabled state, what is sent to the
 * platform, lookup by command or shortcut, listeners, and moving or freeing. An item's change
 * affects its menu's flags, and it goes on to the binding just when that menu is in the current
 * bar. Tests therefore check the flags for state and TakeCalls for traffic, and empty the log
 * between steps where earlier calls would blur the result.
 */
#include "core/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/array.h"
#include "core/menu_model.h"
#include "tests/core/menu_fixture.h"

namespace {

using Calls = std::vector<std::string>;

TEST_F(MenuTest, NewItemsAreEnabledExceptSeparatorsAndNumberedFromOne) {
    JMenuItem* open = JNewMenuItem("Open");
    JMenuItem* line = JNewSeparator();
    JMenu* menu = JNewMenu("File");
    EXPECT_TRUE(JMenuItemEnabled(open));
    EXPECT_FALSE(JMenuItemEnabled(line));
    EXPECT_TRUE(JIsSeparator(line));
    // Items, separators and menus draw their numbers from one sequence, which lets a command
    // number stand for either a menu or an item.
    EXPECT_EQ(open->command, 1);
    EXPECT_EQ(line->command, 2);
    EXPECT_EQ(menu->command, 3);
    // A new menu has no items yet, so it starts greyed with the mark that lets it come back once
    // an enabled item arrives.
    EXPECT_EQ(menu->flags, kMenuNoEnabledItem);
    // Just the menu asks the platform for a pop-up; items and separators don't.
    EXPECT_EQ(livePopups, 1);
}

TEST_F(MenuTest, FreedNumbersAreHandedOutAgain) {
    JMenuItem* a = JNewMenuItem("a");
    JMenuItem* b = JNewMenuItem("b");
    // Keeps number 3 in use, so after 2 and 1 have been handed out again the next fresh number is
    // 4.
    JNewMenuItem("c");
    JFreeMenuItem(a);
    JFreeMenuItem(b);
    EXPECT_EQ(JNewMenuItem("d")->command, 2); // the most recently released first
    EXPECT_EQ(JNewMenuItem("e")->command, 1);
    EXPECT_EQ(JNewMenuItem("f")->command, 4);
}

// A menu follows its items: greyed while none is enabled, back when one is.
struct FollowCase {
    const char* name;
    void (*steps)(JMenu* menu, JMenuItem* only);
    std::uint32_t flags;
};

class MenuFollowsItems : public MenuTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(MenuFollowsItems, Flags) {
    JMenu* menu = JNewMenu("File");
    JMenuItem* only = JNewMenuItem("Quit");
    // The separator is never enabled, so the menu's state hangs on the other item alone.
    JAppendMenuItem(menu, JNewSeparator());
    JAppendMenuItem(menu, only);
    // An assertion, not an expectation, since the steps mean nothing unless the menu starts
    // enabled.
    ASSERT_EQ(menu->flags, kMenuEnabled);
    GetParam().steps(menu, only);
    EXPECT_EQ(menu->flags, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuFollowsItems,
    ::testing::Values(
        FollowCase{"disablingTheOnlyItem", [](JMenu*, JMenuItem* only) { JEnableMenuItem(only, false); },
                   kMenuNoEnabledItem},
        FollowCase{"enablingItAgain",
                   [](JMenu*, JMenuItem* only) {
                       // Greys the menu with kMenuNoEnabledItem, and the next step lifts it
                       // because that mark is set.
                       JEnableMenuItem(only, false);
                       JEnableMenuItem(only, true);
                   },
                   kMenuEnabled},
        FollowCase{"removingTheOnlyItem", [](JMenu*, JMenuItem* only) { JRemoveMenuItem(only); }, kMenuNoEnabledItem},
        FollowCase{"disablingTheMenu", [](JMenu* menu, JMenuItem*) { JEnableMenu(menu, false); }, 0},
        FollowCase{"disabledMenuStaysDisabledWhenAnItemIsEnabled",
                   [](JMenu* menu, JMenuItem* only) {
                       // Clears the flags to 0 with no mark left, so the later enabling of the
                       // item has nothing to bring back.
                       JEnableMenu(menu, false);
                       JEnableMenuItem(only, false);
                       JEnableMenuItem(only, true);
                   },
                   0},
        FollowCase{"enablingAMenuWithoutEnabledItemOnlyMarksIt",
                   [](JMenu* menu, JMenuItem* only) {
                       JEnableMenu(menu, false);
                       JEnableMenuItem(only, false);
                       // With no enabled item the menu can't become enabled, so the request is
                       // kept as the mark instead.
                       JEnableMenu(menu, true);
                   },
                   kMenuNoEnabledItem},
        FollowCase{"markedMenuComesBackWithAnItem",
                   [](JMenu* menu, JMenuItem* only) {
                       JEnableMenu(menu, false);
                       JEnableMenuItem(only, false);
                       JEnableMenu(menu, true);
                       // The mark left by the previous step now turns into kMenuEnabled; without
                       // that step the flags would stay 0.
                       JEnableMenuItem(only, true);
                   },
                   kMenuEnabled},
        FollowCase{"disablingAMarkedMenuClearsTheMark",
                   [](JMenu* menu, JMenuItem* only) {
                       JEnableMenuItem(only, false);
                       // Removes the mark set by the line above, so the item's return no longer
                       // revives the menu.
                       JEnableMenu(menu, false);
                       JEnableMenuItem(only, true);
                   },
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ChangesReachThePlatformOnlyForTheCurrentBar) {
    JMenuBar* bar = JNewMenuBar();
    JMenu* file = JNewMenu("File");
    JMenuItem* quit = JNewMenuItem("Quit");
    JAppendMenuItem(file, quit);
    JAppendMenu(bar, file);
    // The menu is in a bar, but that bar isn't current, so nothing is sent.
    JSetMenuItemText(quit, "Exit");
    EXPECT_EQ(TakeCalls(), Calls{});

    JSetCurrentMenuBar(bar);
    // Making a bar current rebuilds it, fills its menus and shows it last, when it is complete.
    EXPECT_EQ(TakeCalls(), (Calls{"rebuild", "push File", "show"}));
    JSetMenuItemText(quit, "Exit"); // unchanged
    JSetMenuItemShortcut(quit, 'Q');
    JSetMenuItemMnemonic(quit, 'x');
    JEnableMenuItem(quit, false);
    JEnableMenuItem(quit, false); // unchanged
    JSetMenuMnemonic(file, 'F');
    // Six changes give four pushes, as the two unchanged ones are dropped. Disabling the only item
    // also greys the menu, yet that still costs a single push.
    EXPECT_EQ(TakeCalls(), (Calls{"push File", "push File", "push File", "push File"}));

    JSetCurrentMenuBar(nullptr);
    EXPECT_EQ(TakeCalls(), Calls{"show none"});
    // A real change, but the bar was taken down above, so the platform hears nothing.
    JEnableMenuItem(quit, true);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(MenuTest, AMenuJoiningTheCurrentBarIsFilledBeforeTheBarIsRebuilt) {
    JMenuBar* bar = CurrentBarOf({"File"});
    JMenu* edit = JNewMenu("Edit");
    JAppendMenuItem(edit, JNewMenuItem("Cut"));
    // The new menu belongs to no bar yet, so filling it is silent; its content is sent when it
    // joins.
    EXPECT_EQ(TakeCalls(), Calls{});
    JAppendMenu(bar, edit);
    EXPECT_EQ(TakeCalls(), (Calls{"push Edit", "rebuild"}));
    JRemoveMenu(edit);
    // Removal needs no push, since the menu's content is unchanged and just the bar differs.
    EXPECT_EQ(TakeCalls(), Calls{"rebuild"});
    EXPECT_EQ(edit->bar, nullptr);
}

TEST_F(MenuTest, PositionCountsOnlyMenusInThePlatformBar) {
    JMenuBar* bar = CurrentBarOf({"Apple", "File", "Edit"});
    JMenu* apple = JMenuAt(bar, 0);
    JMenu* edit = JMenuAt(bar, 2);
    // The platform puts what it shows in the bar; Apple goes elsewhere.
    for (std::uint16_t i = 1; i < bar->menuCount; ++i) bar->menus[i]->inBar = 1;
    EXPECT_EQ(JMenuBarPosition(apple), JNotFound);
    // Edit is at index 2 in the bar's list but at 1 on the platform, because Apple, whose inBar is
    // 0, is skipped.
    EXPECT_EQ(JMenuBarPosition(edit), 1);
    JMenu* free = JNewMenu("Free");
    // A menu without a bar has no position at all, whatever its flags.
    EXPECT_EQ(JMenuBarPosition(free), JNotFound);
}

TEST_F(MenuTest, CommandNumbersFindMenusAndItems) {
    JMenuBar* bar = CurrentBarOf({"File", "Edit"});
    JMenu* edit = JMenuAt(bar, 1);
    JMenuItem* cut = JMenuItemAt(edit, 0);
    // An item's number yields both the item and the menu holding it; a menu's own number, tried
    // next, leaves item null.
    JMenuHit hit = JFindMenuCommand(bar, cut->command);
    EXPECT_EQ(hit.menu, edit);
    EXPECT_EQ(hit.item, cut);
    hit = JFindMenuCommand(bar, edit->command);
    EXPECT_EQ(hit.menu, edit);
    EXPECT_EQ(hit.item, nullptr);
    EXPECT_EQ(JFindMenuCommand(bar, 999).menu, nullptr);
    EXPECT_EQ(JFindMenuCommand(bar, 0).menu, nullptr);
    // A null bar is accepted and gives an empty hit, so a caller may pass the current bar without
    // checking it.
    EXPECT_EQ(JFindMenuCommand(nullptr, cut->command).menu, nullptr);
}

TEST_F(MenuTest, ShortcutsAreFoundInOrderIgnoringCase) {
    JMenuBar* bar = CurrentBarOf({"File", "Edit"});
    JMenuItem* quit = JMenuItemAt(JMenuAt(bar, 0), 0);
    JMenuItem* query = JMenuItemAt(JMenuAt(bar, 1), 0);
    JSetMenuItemShortcut(quit, 'Q');
    // Stored in lower case while the other is upper case, so both lookups below must fold case on
    // both sides. The item in the first menu wins either way.
    JSetMenuItemShortcut(query, 'q');
    EXPECT_EQ(JFindMenuShortcut(bar, 'q'), quit);
    EXPECT_EQ(JFindMenuShortcut(bar, 'Q'), quit);
    EXPECT_EQ(JFindMenuShortcut(bar, 'N'), nullptr);
    // Zero means no shortcut and must not count as a key.
    EXPECT_EQ(JFindMenuShortcut(bar, 0), nullptr);
}

TEST_F(MenuTest, EditCommandsAreTheItemsWithShortcutsCVAndX) {
    const struct {
        std::uint8_t shortcut;
        bool edit;
    } cases[] = {{'C', true}, {'V', true}, {'X', true}, {'x', true}, {'Q', false}, {0, false}};
    JMenuItem* item = JNewMenuItem("item");
    for (const auto& c : cases) {
        JSetMenuItemShortcut(item, c.shortcut);
        EXPECT_EQ(JIsEditCommand(item), c.edit) << c.shortcut;
    }
    EXPECT_FALSE(JIsEditCommand(nullptr));
}

// One notification as a listener received it, with the listener's number so that the order between
// the two can be checked.
struct Heard {
    JMenuChange change;
    JMenuChangeKind kind;
    void* object;
    int listener;
    bool operator==(const Heard&) const = default;
};
// Lives outside the fixture because a listener is a plain function with no user pointer; the test
// clears it before use.
std::vector<Heard> heard;
void FirstListener(JMenuChange change, JMenuChangeKind kind, void* object) {
    heard.push_back({change, kind, object, 1});
}
void SecondListener(JMenuChange change, JMenuChangeKind kind, void* object) {
    heard.push_back({change, kind, object, 2});
}

TEST_F(MenuTest, ListenersHearEveryAdditionAndRemovalLastAddedFirst) {
    heard.clear();
    JAddMenuListener(FirstListener);
    JAddMenuListener(SecondListener);
    JMenuBar* bar = JNewMenuBar();
    JMenu* menu = JNewMenu("File");
    JMenuItem* item = JNewMenuItem("Quit");
    JAppendMenuItem(menu, item);
    JAppendMenu(bar, menu);
    // From here on one listener is left, so the additions are heard twice and the removals once.
    JRemoveMenuListener(SecondListener);
    JRemoveMenuItem(item);
    JRemoveMenu(menu);
    JRemoveMenuItem(item); // in no menu: nothing to tell
    JRemoveMenuListener(FirstListener);
    using enum JMenuChange;
    using K = JMenuChangeKind;
    EXPECT_EQ(heard, (std::vector<Heard>{{Added, K::Item, item, 2},
                                         {Added, K::Item, item, 1},
                                         {Added, K::Menu, menu, 2},
                                         {Added, K::Menu, menu, 1},
                                         {Removed, K::Item, item, 1},
                                         {Removed, K::Menu, menu, 1}}));
}

TEST_F(MenuTest, FreeingABarFreesItsMenusAndClearsTheCurrentBar) {
    JMenuBar* bar = CurrentBarOf({"File", "Edit"});
    JFreeMenuBar(bar);
    EXPECT_EQ(JCurrentMenuBar(), nullptr);
    EXPECT_EQ(livePopups, 0);
    EXPECT_EQ(liveBars, 0);
    // Freeing the current bar sends one call: the menus go with it without a rebuild for each.
    EXPECT_EQ(TakeCalls(), Calls{"show none"});
}

TEST_F(MenuTest, AnItemMovesBetweenMenus) {
    JMenu* a = JNewMenu("a");
    JMenu* b = JNewMenu("b");
    JMenuItem* item = JNewMenuItem("item");
    JAppendMenuItem(a, item);
    // The item is still in the first menu; appending it to another takes it out of there first, so
    // it is never in two lists.
    JAppendMenuItem(b, item);
    EXPECT_EQ(a->itemCount, 0);
    EXPECT_EQ(JMenuItemAt(b, 0), item);
    EXPECT_EQ(item->menu, b);
    // Losing its only item greys the first menu, just as an explicit removal would.
    EXPECT_FALSE(JMenuEnabled(a));
}

} // namespace
