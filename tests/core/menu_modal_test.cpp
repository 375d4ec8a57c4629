/*
 * Checks that a modal window takes away the menus of the current bar and gives back just what it
 * took, with a menu titled Edit left usable throughout. The tests read the flags of each menu for
 * the state and the fixture's log for what reached the platform.
 */
#include <gtest/gtest.h>

#include "core/menu_model.h"
#include "tests/core/menu_fixture.h"

namespace {

TEST_F(MenuTest, ModalDisablingLeavesEditAloneAndRestoresExactlyWhatItDisabled) {
    JMenuBar* bar = CurrentBarOf({"Apple", "File", "Edit", "Tools"});
    JMenu* apple = JMenuAt(bar, 0);
    JMenu* file = JMenuAt(bar, 1);
    JMenu* edit = JMenuAt(bar, 2);
    JMenu* tools = JMenuAt(bar, 3);
    // Sets the flags to 0 beforehand, so a restore that enabled every menu instead of the marked
    // ones would show up here.
    JEnableMenu(tools, false); // disabled by the application before the modal window
    TakeCalls();

    JDisableMenusForModal();
    EXPECT_TRUE(JMenusDisabledForModal());
    EXPECT_EQ(apple->flags, kMenuModalDisabled);
    EXPECT_EQ(file->flags, kMenuModalDisabled);
    EXPECT_EQ(edit->flags, kMenuEnabled);
    EXPECT_EQ(tools->flags, 0u);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"push File", "push Apple"})); // last to first

    JDisableMenusForModal(); // already disabled: nothing
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{});

    JEnableMenusAfterModal();
    EXPECT_FALSE(JMenusDisabledForModal());
    EXPECT_EQ(apple->flags, kMenuEnabled);
    EXPECT_EQ(file->flags, kMenuEnabled);
    EXPECT_EQ(edit->flags, kMenuEnabled);
    EXPECT_EQ(tools->flags, 0u);
}

TEST_F(MenuTest, MenusJoiningOrLeavingWhileModalAreTreatedTheSame) {
    JMenuBar* bar = CurrentBarOf({"File"});
    JMenu* file = JMenuAt(bar, 0);
    JDisableMenusForModal();

    // Each new menu gets an item before it joins; without one it would carry kMenuNoEnabledItem
    // and the modal change could not be told apart.
    JMenu* late = JNewMenu("Late");
    JAppendMenuItem(late, JNewMenuItem("item"));
    JAppendMenu(bar, late);
    EXPECT_EQ(late->flags, kMenuModalDisabled);
    JMenu* edit = JNewMenu("Edit");
    JAppendMenuItem(edit, JNewMenuItem("Cut"));
    JAppendMenu(bar, edit);
    EXPECT_EQ(edit->flags, kMenuEnabled);

    // Once out of the bar, the menu is no longer among those the bar lists, so its mark has to be
    // undone on leaving.
    JRemoveMenu(file); // leaves marked: enabled again and unmarked
    EXPECT_EQ(file->flags, kMenuEnabled);

    JEnableMenusAfterModal();
    EXPECT_EQ(late->flags, kMenuEnabled);
    JMenu* after = JNewMenu("After");
    JAppendMenuItem(after, JNewMenuItem("item"));
    JAppendMenu(bar, after);
    EXPECT_EQ(after->flags, kMenuEnabled); // the listener has gone with the modal window
}

TEST_F(MenuTest, ModalDisablingWithoutABarOnlySetsTheState) {
    // No bar is current here, so the state must be kept apart from any menu's flags.
    JDisableMenusForModal();
    EXPECT_TRUE(JMenusDisabledForModal());
    JEnableMenusAfterModal();
    EXPECT_FALSE(JMenusDisabledForModal());
}

} // namespace
