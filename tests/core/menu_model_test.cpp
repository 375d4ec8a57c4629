#include "core/menu_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu_labels.h"
#include "core/text.h"
#include "tests/core/menu_fixture.h"

namespace {

// The first character of an encoded item is its shortcut and the second its mnemonic, a blank
// meaning none; the rest is the text. " ASave as..." thus has no shortcut, mnemonic 'A' and the
// text "Save as...".
struct ItemTextCase {
    const char* encoded;
    const char* text;
    std::uint8_t shortcut;
    std::uint8_t mnemonic;
};

TEST_F(MenuTest, ItemsFromEncodedTexts) {
    // The last two cases are shorter than the prefix: "X" still gives a shortcut with an empty
    // text, and "" gives neither letter.
    const ItemTextCase cases[] = {
        {" ASave as...", "Save as...", 0, 'A'},
        {"QQQuit", "Quit", 'Q', 'Q'},
        {"SSSave", "Save", 'S', 'S'},
        {"N New", "New", 'N', 0},
        {"  Plain", "Plain", 0, 0},
        {"X", "", 'X', 0},
        {"", "", 0, 0},
    };
    for (const ItemTextCase& c : cases) {
        JMenuItem* item = JMenuItemFromText(c.encoded);
        EXPECT_STREQ(item->text, c.text) << c.encoded;
        EXPECT_EQ(item->shortcut, c.shortcut) << c.encoded;
        EXPECT_EQ(item->mnemonic, c.mnemonic) << c.encoded;
    }
}

// Menus have one leading character, the mnemonic, and no shortcut: "FFile" gives 'F' and "File".
// An empty text yields an empty title, not a failure.
TEST_F(MenuTest, MenusFromEncodedTexts) {
    const struct {
        const char* encoded;
        const char* title;
        std::uint8_t mnemonic;
    } cases[] = {{" Apple", "Apple", 0}, {"FFile", "File", 'F'}, {"", "", 0}};
    for (const auto& c : cases) {
        JMenu* menu = JMenuFromText(c.encoded);
        EXPECT_STREQ(menu->title, c.title) << c.encoded;
        EXPECT_EQ(menu->mnemonic, c.mnemonic) << c.encoded;
    }
}

TEST_F(MenuTest, ApplicationTextsMakeTheRecordersMenus) {
    JMenu* apple = AppMenu(Text::AppleMenu);
    JMenu* file = AppMenu(Text::FileMenu);
    JMenuItem* saveAs = AppMenuItem(Text::SaveAsItem);
    JMenuItem* quit = AppMenuItem(Text::QuitItem);
    EXPECT_STREQ(apple->title, "Apple");
    EXPECT_EQ(apple->mnemonic, 0);
    EXPECT_STREQ(file->title, "File");
    EXPECT_EQ(file->mnemonic, 'F');
    EXPECT_STREQ(saveAs->text, "Save as...");
    EXPECT_EQ(saveAs->shortcut, 0);
    EXPECT_EQ(saveAs->mnemonic, 'A');
    EXPECT_STREQ(quit->text, "Quit");
    EXPECT_EQ(quit->shortcut, 'Q');
}

struct LabelCase {
    const char* text;
    std::uint8_t mnemonic;
    std::uint8_t shortcut;
    const char* label;
};

// A label is the text with "&" before the first letter that matches the mnemonic, then a tab and
// the hint if there is a shortcut. For "Cut" with 'T' and 'X' the match is the final "t", giving
// "Cu&t" and the hint for X.
TEST_F(MenuTest, LabelsCarryTheMarkerAndTheShortcutHint) {
    const LabelCase cases[] = {
        {"Save", 'S', 'S', "&Save\tAlt+Ctrl+S"},
        {"Quit", 'Q', 'Q', "&Quit\tAlt+Ctrl+Q"},
        {"Save as...", 'A', 0, "S&ave as..."}, // first occurrence, either case
        {"Cut", 'T', 'X', "Cu&t\tAlt+Ctrl+X"},
        {"New", 'Z', 'N', "New\tAlt+Ctrl+N"}, // a letter not in the text marks nothing
        {"About Kintavo...", 'A', 0, "&About Kintavo..."},
        {"Plain", 0, 0, "Plain"},
    };
    for (const LabelCase& c : cases) {
        JMenuItem* item = JNewMenuItem(c.text);
        JSetMenuItemMnemonic(item, c.mnemonic);
        JSetMenuItemShortcut(item, c.shortcut);
        char* label = JMenuItemLabel(item);
        EXPECT_STREQ(label, c.label);
        // The caller owns each label and has to release it.
        JStrFree(label);
    }
    JMenu* file = JMenuFromText("FFile");
    JMenu* apple = JMenuFromText(" Apple");
    char* fileLabel = JMenuTitleLabel(file);
    char* appleLabel = JMenuTitleLabel(apple);
    EXPECT_STREQ(fileLabel, "&File");
    EXPECT_STREQ(appleLabel, "Apple");
    JStrFree(fileLabel);
    JStrFree(appleLabel);
}

std::string Texts(JMenu* menu) {
    std::string texts;
    // The blank goes before every entry but the first, so an empty menu gives an empty string.
    for (std::uint16_t i = 0; i < menu->itemCount; ++i) texts += std::string(i ? " " : "") + menu->items[i]->text;
    return texts;
}

std::string Titles(JMenuBar* bar) {
    std::string titles;
    for (std::uint16_t i = 0; i < bar->menuCount; ++i) titles += std::string(i ? " " : "") + bar->menus[i]->title;
    return titles;
}

TEST_F(MenuTest, ItemListOperations) {
    JMenu* menu = JNewMenu("File");
    JMenuItem* b = JNewMenuItem("b");
    JAppendMenuItem(menu, b);
    JAppendMenuItem(menu, JNewMenuItem("d"));
    JInsertMenuItemBefore(menu, b, JNewMenuItem("a")); // before the first
    JInsertMenuItemBefore(menu, JFindMenuItem(menu, "d"), JNewMenuItem("c"));
    // A reference item that the menu doesn't hold puts the new item at the front, not at the end.
    JInsertMenuItemBefore(menu, JNewMenuItem("elsewhere"), JNewMenuItem("first")); // not in the menu
    JAppendMenuItem(menu, JNewMenuItem("b"));
    EXPECT_EQ(Texts(menu), "first a b c d b");
    // The search runs from the end, so of the two items named "b", at 2 and 5, the later one is
    // found.
    EXPECT_EQ(JFindMenuItem(menu, "b"), JMenuItemAt(menu, 5)); // the last one
    EXPECT_EQ(JFindMenuItem(menu, "B"), nullptr); // exact text only
    EXPECT_EQ(JMenuItemAt(menu, 6), nullptr);
}

TEST_F(MenuTest, MenuListOperations) {
    JMenuBar* bar = JNewMenuBar();
    JMenu* file = JNewMenu("File");
    JAppendMenu(bar, file);
    JAppendMenu(bar, JNewMenu("Help"));
    JInsertMenuBefore(bar, file, JNewMenu("Apple"));
    JInsertMenuBefore(bar, JFindMenu(bar, "Help"), JNewMenu("Edit"));
    // A null reference also means the front, as an unknown one does for items.
    JInsertMenuBefore(bar, nullptr, JNewMenu("Start"));
    JAppendMenu(bar, JNewMenu("File"));
    EXPECT_EQ(Titles(bar), "Start Apple File Edit Help File");
    // "File" stands at 2 and at 5, and the later one wins, as with items.
    EXPECT_EQ(JFindMenu(bar, "File"), JMenuAt(bar, 5));
    EXPECT_EQ(JFindMenu(bar, "Window"), nullptr);
    EXPECT_EQ(JMenuAt(bar, 6), nullptr);
}

} // namespace
