// The menus on the platform, read back through the platform's own menu
// functions: the recorder's bar, the system menu, commands and shortcuts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recorder_menu_bar.h"
#include "core/edit_menu.h"
#include "core/menu_model.h"
#include "platform/desktop.h"
#include "platform/event_loop.h"
#include "platform/menu_commands.h"
#include "tests/platform/framework_fixture.h"

namespace {

// One entry of a platform menu as the user sees it.
struct Entry {
    std::string label; // "-" for a separator
    bool grayed;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << '"' << entry.label << '"' << (entry.grayed ? " grayed" : "");
}

std::vector<Entry> Entries(HMENU menu, int from = 0) {
    std::vector<Entry> entries;
    int count = GetMenuItemCount(menu);
    for (int i = from; i < count; ++i) {
        UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        char label[128] = {};
        GetMenuStringA(menu, i, label, sizeof label, MF_BYPOSITION);
        // A separator is never chosen: whether it counts as grayed is the platform's affair.
        bool separator = state & MF_SEPARATOR;
        entries.push_back({separator ? "-" : label, !separator && (state & MF_GRAYED)});
    }
    return entries;
}

HWND Main() { return JTheDesktop()->mainWindow; }

HMENU SystemMenu() { return GetSystemMenu(Main(), FALSE); }

class MenusTest : public FrameworkTest {
  protected:
    void TearDown() override {
        JEnableMenusAfterModal();
        JInstallEditMenu(0);
        if (bar) JFreeMenuBar(bar);
        GetSystemMenu(Main(), TRUE);
        FrameworkTest::TearDown();
    }
    // The recorder's bar, current, with the standard Edit menu.
    void UseRecorderBar() {
        bar = BuildMenuBar();
        JSetCurrentMenuBar(bar);
        JInstallEditMenu(kEditAll);
    }
    JMenuBar* bar = nullptr;
};

int runs = 0;
void CountRun(void*) { ++runs; }

TEST_F(MenusTest, TheRecordersBarShowsFileAndEdit) {
    UseRecorderBar();
    HMENU shown = GetMenu(Main());
    ASSERT_EQ(shown, bar->handle);
    EXPECT_EQ(Entries(shown), (std::vector<Entry>{{"&File", false}, {"&Edit", true}}));
    EXPECT_EQ(Entries(GetSubMenu(shown, 0)), (std::vector<Entry>{{"&New\tAlt+Ctrl+N", false},
                                                                 {"-", false},
                                                                 {"&Save\tAlt+Ctrl+S", false},
                                                                 {"S&ave as...", false},
                                                                 {"-", false},
                                                                 {"&Quit\tAlt+Ctrl+Q", false}}));
    EXPECT_EQ(Entries(GetSubMenu(shown, 1)), (std::vector<Entry>{{"Cu&t\tAlt+Ctrl+X", true},
                                                                 {"&Copy\tAlt+Ctrl+C", true},
                                                                 {"&Paste\tAlt+Ctrl+V", true}}));
}

TEST_F(MenusTest, TheAppleItemsEndTheSystemMenuAfterASeparator) {
    GetSystemMenu(Main(), TRUE);
    int standard = GetMenuItemCount(SystemMenu());
    UseRecorderBar();
    EXPECT_EQ(Entries(SystemMenu(), standard), (std::vector<Entry>{{"-", false}, {"&About Kintavo...", false}}));
    // Pushed again after a change, the items replace the earlier ones.
    JSetMenuItemText(JMenuItemAt(JFindMenu(bar, "Apple"), 0), "About...");
    EXPECT_EQ(Entries(SystemMenu(), standard), (std::vector<Entry>{{"-", false}, {"&About...", false}}));
}

TEST_F(MenusTest, CommandsFromTheBarAndTheSystemMenuRunTheirItems) {
    UseRecorderBar();
    JMenuItem* about = JMenuItemAt(JFindMenu(bar, "Apple"), 0);
    JSetMenuItemAction(about, CountRun, nullptr);
    runs = 0;
    SendMessageA(Main(), WM_SYSCOMMAND, about->command, 0);
    EXPECT_EQ(runs, 1);
    SendMessageA(Main(), WM_COMMAND, 0xEEEE, 0); // no such item
    EXPECT_EQ(runs, 1);
    JMenuItem* quit = JFindMenuItem(JFindMenu(bar, "File"), "Quit");
    ASSERT_TRUE(JEventLoop().running);
    SendMessageA(Main(), WM_COMMAND, quit->command, 0);
    EXPECT_FALSE(JEventLoop().running);
}

TEST_F(MenusTest, ShortcutsRunEnabledItemsAndRefuseDisabledOnes) {
    UseRecorderBar();
    JMenu* file = JFindMenu(bar, "File");
    JMenuItem* quit = JFindMenuItem(file, "Quit");
    JSetMenuItemAction(quit, CountRun, nullptr);
    JMenuItem* cut = JMenuItemAt(JFindMenu(bar, "Edit"), 0);
    JSetMenuItemAction(cut, CountRun, nullptr);
    runs = 0;
    EXPECT_EQ(JMenuShortcutLetter('q'), JShortcutResult::Ran);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(JMenuShortcutLetter('X'), JShortcutResult::Refused); // Cut starts disabled
    JEnableMenuItem(quit, true);
    JEnableMenu(file, false);
    EXPECT_EQ(JMenuShortcutLetter('Q'), JShortcutResult::Refused); // its menu is disabled
    EXPECT_EQ(JMenuShortcutLetter('Z'), JShortcutResult::NoItem);
    EXPECT_EQ(runs, 1);
}

TEST_F(MenusTest, AMenuWhoseOnlyItemIsDisabledIsGrayedInTheBar) {
    bar = JNewMenuBar();
    JMenu* tools = JMenuFromText("TTools");
    JMenuItem* only = JMenuItemFromText("RRRun");
    JAppendMenuItem(tools, only);
    JAppendMenu(bar, tools);
    JSetCurrentMenuBar(bar);
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&Tools", false}}));
    JEnableMenuItem(only, false);
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&Tools", true}}));
    EXPECT_EQ(Entries(tools->popup), (std::vector<Entry>{{"&Run\tAlt+Ctrl+R", true}}));
    JEnableMenuItem(only, true);
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&Tools", false}}));
}

TEST_F(MenusTest, ModalDisablingGraysEveryMenuButEditAndRestoresThem) {
    UseRecorderBar();
    JSetEditItems(kEditCopy);
    ASSERT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&File", false}, {"&Edit", false}}));
    JDisableMenusForModal();
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&File", true}, {"&Edit", false}}));
    JEnableMenusAfterModal();
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&File", false}, {"&Edit", false}}));
}

TEST_F(MenusTest, NoCurrentBarTakesTheMenuFromTheMainWindow) {
    UseRecorderBar();
    JSetCurrentMenuBar(nullptr);
    EXPECT_EQ(GetMenu(Main()), nullptr);
    JSetCurrentMenuBar(bar);
    EXPECT_EQ(Entries(GetMenu(Main())).size(), 2u);
}

} // namespace
