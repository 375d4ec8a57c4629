/*
 * Installs the Edit menu into a menu bar and checks its place, its items and the messages its edit
 * target receives. A test first makes a current bar from a list of titles, since JInstallEditMenu
 * works on that bar, and then finds menus and items by position. The enabled bits, the installed
 * items and the target are kept behind the functions rather than in an object, so the order of
 * calls within a test matters. Commands travel from an item's action to the target's function,
 * which records the code in the vector passed as user data.
 */
#include "core/edit_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu_model.h"
#include "tests/core/menu_fixture.h"

namespace {

// The defaulted equality compares the four members, so one vector comparison covers the order,
// texts, keys and state of a whole menu.
struct ItemShape {
    std::string text;
    std::uint8_t shortcut;
    std::uint8_t mnemonic;
    bool enabled;
    bool operator==(const ItemShape&) const = default;
};

// Copies the texts into strings, so a shape stays usable after the menu's items are replaced.
std::vector<ItemShape> Shape(JMenu* menu) {
    std::vector<ItemShape> shape;
    for (std::uint16_t i = 0; i < menu->itemCount; ++i) {
        JMenuItem* item = menu->items[i];
        shape.push_back({item->text, item->shortcut, item->mnemonic, JMenuItemEnabled(item)});
    }
    return shape;
}

class EditMenuTest : public MenuTest {
  protected:
    // The codes each target heard, in order.
    std::vector<std::uint16_t> first, second;
    // Static because a target holds a plain function pointer. The user data must be the address of
    // a vector of codes, as the cast cannot check it.
    static void Record(void* userData, std::uint16_t code) {
        static_cast<std::vector<std::uint16_t>*>(userData)->push_back(code);
    }
};

TEST_F(EditMenuTest, AllThreeItemsMakeAnEditMenuAfterFile) {
    JMenuBar* bar = CurrentBarOf({"Apple", "File"});
    JInstallEditMenu(kEditAll);
    ASSERT_EQ(bar->menuCount, 3);
    // Apple is at 0 and File at 1, so a menu placed right after File is at 2.
    JMenu* edit = JMenuAt(bar, 2);
    EXPECT_STREQ(edit->title, "Edit");
    EXPECT_EQ(edit->mnemonic, 'E');
    EXPECT_FALSE(JMenuEnabled(edit)); // no item is enabled yet
    EXPECT_EQ(Shape(edit), (std::vector<ItemShape>{
                               {"Cut", 'X', 'T', false}, {"Copy", 'C', 'C', false}, {"Paste", 'V', 'P', false}}));
    EXPECT_TRUE(JIsEditItem(JMenuItemAt(edit, 1)));
    // The item under File is the counterexample: belonging to a menu of the same bar does not make
    // it an edit item.
    EXPECT_FALSE(JIsEditItem(JMenuItemAt(JMenuAt(bar, 1), 0)));
}

TEST_F(EditMenuTest, AnExistingEditMenuGetsASeparatorAndTheItemsAtItsStart) {
    JMenuBar* bar = CurrentBarOf({"File", "Edit"});
    JInstallEditMenu(kEditCopy);
    ASSERT_EQ(bar->menuCount, 2);
    // One bit gives one item, followed by the separator. The item the menu already had keeps its
    // enabled state and moves from position 0 to 2.
    EXPECT_EQ(Shape(JMenuAt(bar, 1)),
              (std::vector<ItemShape>{{"Copy", 'C', 'C', false}, {"-", 0, 0, false}, {"Edit", 0, 0, true}}));
}

TEST_F(EditMenuTest, WithoutFileTheEditMenuGoesFirst) {
    JMenuBar* bar = CurrentBarOf({"Tools"});
    // The bits name Paste before Cut, yet the menu lists Cut first: the order is fixed by the
    // menu, not by the argument.
    JInstallEditMenu(kEditPaste | kEditCut);
    EXPECT_STREQ(JMenuAt(bar, 0)->title, "Edit");
    EXPECT_EQ(Shape(JMenuAt(bar, 0)), (std::vector<ItemShape>{{"Cut", 'X', 'T', false}, {"Paste", 'V', 'P', false}}));
}

TEST_F(EditMenuTest, InstallingAgainReplacesTheItemsAndZeroOnlyRemovesThem) {
    JMenuBar* bar = CurrentBarOf({"File"});
    JInstallEditMenu(kEditAll);
    JMenu* edit = JMenuAt(bar, 1);
    // The pointer taken before this call is read again below, so the second install must keep the
    // same menu object and exchange just its items.
    JInstallEditMenu(kEditCut);
    EXPECT_EQ(bar->menuCount, 2);
    EXPECT_EQ(Shape(edit), (std::vector<ItemShape>{{"Cut", 'X', 'T', false}}));
    // With zero the three-step history ends in an empty Edit menu that still stands in the bar,
    // hence a count of 2 with no items.
    JInstallEditMenu(0);
    EXPECT_EQ(edit->itemCount, 0);
    EXPECT_EQ(bar->menuCount, 2);
}

TEST_F(EditMenuTest, NothingIsMadeWithoutACurrentBar) {
    JInstallEditMenu(kEditAll);
    JSetEditItems(kEditAll); // no items: only remembered
    EXPECT_EQ(JEditItems(), kEditAll);
}

TEST_F(EditMenuTest, EditItemsFollowTheirBits) {
    JMenuBar* bar = CurrentBarOf({"File"});
    JInstallEditMenu(kEditAll);
    JMenu* edit = JMenuAt(bar, 1);
    // The sequence turns bits off as well as on. Going from all three to Paste and Cut must
    // disable Copy, which a setter that merely added bits would miss.
    const struct {
        std::uint16_t bits;
        bool cut, copy, paste;
    } cases[] = {{kEditCopy, false, true, false},
                 {kEditAll, true, true, true},
                 {kEditPaste | kEditCut, true, false, true},
                 {0, false, false, false}};
    for (const auto& c : cases) {
        JSetEditItems(c.bits);
        EXPECT_EQ(JEditItems(), c.bits);
        EXPECT_EQ(JMenuItemEnabled(JMenuItemAt(edit, 0)), c.cut) << c.bits;
        EXPECT_EQ(JMenuItemEnabled(JMenuItemAt(edit, 1)), c.copy) << c.bits;
        EXPECT_EQ(JMenuItemEnabled(JMenuItemAt(edit, 2)), c.paste) << c.bits;
        // The menu itself is enabled as soon as one of its items is, and disabled again when the
        // last one goes.
        EXPECT_EQ(JMenuEnabled(edit), c.bits != 0) << c.bits;
    }
}

TEST_F(EditMenuTest, TheTargetHearsItsBeginningItsEndAndTheCommands) {
    JMenuBar* bar = CurrentBarOf({"File"});
    JInstallEditMenu(kEditAll);
    JMenu* edit = JMenuAt(bar, 1);
    JMenuItem* cut = JMenuItemAt(edit, 0);
    JMenuItem* paste = JMenuItemAt(edit, 2);
    cut->action(cut->userData); // no target: nothing happens

    JEditTarget one{Record, &first};
    JEditTarget two{Record, &second};
    // Null as the second argument means the caller does not want the previous target.
    JSetEditTarget(&one, nullptr);
    JSetEditItems(kEditAll);
    cut->action(cut->userData);
    paste->action(paste->userData);
    JEditTarget old{};
    // The previous target is written to old while the new one takes over: first hears its end and
    // second its beginning.
    JSetEditTarget(&two, &old);
    EXPECT_EQ(old.userData, &first);
    EXPECT_EQ(JEditItems(), kEditAll); // a new target keeps the items
    // Here old is the input, still holding first's function and vector, so first hears a second
    // beginning.
    JSetEditTarget(&old, nullptr); // the field puts the old target back
    // Removing the target hands it back through old and also clears the enabled bits, unlike a
    // change from one target to another.
    JSetEditTarget(nullptr, &old);
    EXPECT_EQ(old.function, Record);
    EXPECT_EQ(JEditItems(), 0);
    EXPECT_FALSE(JMenuItemEnabled(cut));
    EXPECT_FALSE(JMenuItemEnabled(paste));

    // Setting the enabled items sends no code, so first holds just its two periods as target:
    // begin, Cut, Paste, end, then begin and end with no command between.
    EXPECT_EQ(first, (std::vector<std::uint16_t>{kEditTargetBegins, kEditCut, kEditPaste, kEditTargetEnds,
                                                 kEditTargetBegins, kEditTargetEnds}));
    EXPECT_EQ(second, (std::vector<std::uint16_t>{kEditTargetBegins, kEditTargetEnds}));
}

TEST_F(EditMenuTest, ATargetWithoutFunctionIsNoTarget) {
    JMenuBar* bar = CurrentBarOf({"File"});
    JInstallEditMenu(kEditAll);
    JSetEditItems(kEditAll);
    // The user data is set on purpose: the missing function alone decides that this is no target,
    // and the items are cleared as for a null one.
    JEditTarget empty{nullptr, &first};
    JSetEditTarget(&empty, nullptr);
    EXPECT_EQ(JEditItems(), 0);
    EXPECT_FALSE(JMenuEnabled(JMenuAt(bar, 1)));
}

TEST_F(EditMenuTest, FreeingTheEditMenuForgetsTheItems) {
    JMenuBar* bar = CurrentBarOf({"File"});
    JInstallEditMenu(kEditAll);
    JMenu* edit = JMenuAt(bar, 1);
    JMenuItem* copy = JMenuItemAt(edit, 1);
    // The freed menu must also leave the bar. Otherwise the install below would end with a count
    // of 3, or find the old menu, instead of File plus one new Edit menu.
    JFreeMenu(edit);
    EXPECT_FALSE(JIsEditItem(copy));
    JInstallEditMenu(kEditAll); // frees nothing twice; makes a new Edit menu
    EXPECT_EQ(bar->menuCount, 2);
}

} // namespace
