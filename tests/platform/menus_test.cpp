// The menus on the platform, read back through the platform's own menu
// functions: the recorder's bar, the system menu, commands and shortcuts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_menu.h"
#include "core/menu_model.h"
#include "platform/input/input_routing.h"
#include "platform/input/modifier_keys.h"
#include "platform/loop/event_loop.h"
#include "platform/menus/menu_commands.h"
#include "platform/windows/desktop.h"
#include "tests/platform/window_fixture.h"
#include "ui/recorder_menu_bar.h"

namespace {

// One entry of a platform menu as the user sees it.
struct Entry {
    std::string label; // "-" for a separator
    bool grayed;
    bool operator==(const Entry&) const = default;
};

// Lets the test library print entries readably when two lists differ. It has to stand in the
// namespace of Entry to be found.
std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << '"' << entry.label << '"' << (entry.grayed ? " grayed" : "");
}

// Reads the items by position, since separators and submenus have no command of their own to look
// them up by. A caller can skip the first `from` items. For an invalid menu the platform gives a
// count of -1, so the loop does not run and the list is empty.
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

// FALSE asks for the main window's own copy of the system menu, which can be changed; TRUE, used
// elsewhere here, puts the standard menu back.
HMENU SystemMenu() { return GetSystemMenu(Main(), FALSE); }

class MenusTest : public WindowTest {
  protected:
    // Undoes what a test may have left in state that outlives it: the modal graying, the Edit
    // menu, the items added to the system menu and the held keys. The calls that work on the menus
    // come before the bar is freed.
    void TearDown() override {
        JEnableMenusAfterModal();
        JInstallEditMenu(0);
        if (bar) JFreeMenuBar(bar);
        GetSystemMenu(Main(), TRUE);
        ReleaseKeys();
        WindowTest::TearDown();
    }
    // The recorder's bar, current, with the standard Edit menu.
    void UseRecorderBar() {
        // Kept in the member so that TearDown frees it.
        bar = BuildMenuBar();
        JSetCurrentMenuBar(bar);
        JInstallEditMenu(kEditAll);
    }
    // The keyboard state as Ctrl and Alt held, then as nothing held.
    static void HoldCtrlAlt() {
        BYTE state[256] = {};
        // The top bit of an entry marks the key as down. SetKeyboardState changes only this
        // thread's table, so no real key needs to be pressed.
        state[VK_CONTROL] = state[VK_MENU] = 0x80;
        SetKeyboardState(state);
    }
    static void ReleaseKeys() {
        BYTE state[256] = {};
        SetKeyboardState(state);
    }
    // A key message for letter `key` as the main window receives it.
    static void Key(UINT message, char key) {
        UINT scan = MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
        // The low word is the repeat count 1 and the scan code starts at bit 16. A key-up also
        // sets bits 30 and 31, for a key that was down and is being released. With scan code 0x10,
        // key-down gives 0x00100001 and key-up 0xC0100001.
        LPARAM data = 1 | static_cast<LPARAM>(scan) << 16 | (message == WM_KEYUP ? 0xC0000000 : 0);
        SendMessageA(Main(), message, static_cast<WPARAM>(key), data);
    }
    // A shown, active framework window whose handlers record their calls.
    JWindow* ActiveWindow() {
        JWindow* window = Track(JCreateWindow(nullptr, "Keys", 0, 40, 40, 200, 100));
        RecordHandlers(window);
        JShowWindowInFront(window);
        DrainQueue();
        // Cleared only after the queue is drained, so that calls caused by showing and activating
        // the window are not counted by the test.
        HandlerCalls().clear();
        return window;
    }
    JMenuBar* bar = nullptr;
};

int runs = 0;
void CountRun(void*) { ++runs; }

TEST_F(MenusTest, TheRecordersBarShowsFileAndEdit) {
    UseRecorderBar();
    HMENU shown = GetMenu(Main());
    ASSERT_EQ(shown, bar->handle);
    // Edit is grayed because all three of its items start disabled, as the last list below shows.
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
    // Resetting first makes `standard` the number of the platform's own items, which is then the
    // position where the added ones begin.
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
    // Choices in the system menu arrive as WM_SYSCOMMAND and those in the bar as WM_COMMAND; both
    // carry the item's command number and must reach its action.
    SendMessageA(Main(), WM_SYSCOMMAND, about->command, 0);
    EXPECT_EQ(runs, 1);
    SendMessageA(Main(), WM_COMMAND, 0xEEEE, 0); // no such item
    EXPECT_EQ(runs, 1);
    JMenuItem* quit = JFindMenuItem(JFindMenu(bar, "File"), "Quit");
    JSetMenuItemAction(quit, CountRun, nullptr);
    SendMessageA(Main(), WM_COMMAND, quit->command, 0);
    EXPECT_EQ(runs, 2);
}

TEST_F(MenusTest, ShortcutsRunEnabledItemsAndRefuseDisabledOnes) {
    UseRecorderBar();
    JMenu* file = JFindMenu(bar, "File");
    JMenuItem* quit = JFindMenuItem(file, "Quit");
    JSetMenuItemAction(quit, CountRun, nullptr);
    JMenuItem* cut = JMenuItemAt(JFindMenu(bar, "Edit"), 0);
    JSetMenuItemAction(cut, CountRun, nullptr);
    runs = 0;
    constexpr std::uint16_t ctrlAlt = kModifierCtrl | kModifierAlt;
    // Tells apart a shortcut that ran, one whose item exists but may not run, and one that belongs
    // to no item.
    const struct {
        char plain;
        JShortcutResult result;
        int runs;
    } cases[] = {
        {'q', JShortcutResult::Ran, 1},
        {'x', JShortcutResult::Refused, 0}, // Cut starts disabled
        {'z', JShortcutResult::NoItem, 0},
    };
    for (const auto& c : cases) {
        // Reset on each pass, so that every case is compared with its own count rather than a
        // running total.
        runs = 0;
        auto letter = static_cast<std::uint8_t>(c.plain);
        EXPECT_EQ(JMenuShortcut({letter, letter, ctrlAlt}), c.result) << c.plain;
        EXPECT_EQ(runs, c.runs) << c.plain;
    }
    // Quit itself stays enabled and ran in the loop above, so the refusal below can come only from
    // its menu.
    JEnableMenu(file, false);
    runs = 0;
    EXPECT_EQ(JMenuShortcut({'Q', 'q', ctrlAlt}), JShortcutResult::Refused); // its menu is disabled
    EXPECT_EQ(runs, 0);
}

TEST_F(MenusTest, CtrlAltQRunsQuitAndItsKeyUpIsSwallowed) {
    UseRecorderBar();
    JSetMenuItemAction(JFindMenuItem(JFindMenu(bar, "File"), "Quit"), CountRun, nullptr);
    runs = 0;
    JWindow* window = ActiveWindow();
    // With this window active, an ordinary key would reach its handlers, so the zero counts below
    // mean that the shortcut kept the key.
    ASSERT_EQ(JActiveWindow(), window);
    HoldCtrlAlt();
    Key(WM_KEYDOWN, 'Q');
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(CallsOf(window, JWindowEvent::keyDown), 0);
    Key(WM_KEYUP, 'Q');
    EXPECT_EQ(CallsOf(window, JWindowEvent::keyUp), 0);
    // Ctrl and Alt are let go first, so that the A is an ordinary key. Its delivery shows that
    // only the key-up belonging to the shortcut was held back.
    ReleaseKeys();
    Key(WM_KEYUP, 'A'); // the next key-up is delivered again
    EXPECT_EQ(CallsOf(window, JWindowEvent::keyUp), 1);
}

TEST_F(MenusTest, ADisabledItemsShortcutRunsNothingAndItsKeyUpIsSwallowed) {
    UseRecorderBar();
    JMenuItem* cut = JMenuItemAt(JFindMenu(bar, "Edit"), 0);
    JSetMenuItemAction(cut, CountRun, nullptr);
    runs = 0;
    JWindow* window = ActiveWindow();
    HoldCtrlAlt();
    // A refused shortcut still uses up the key: neither the press nor the release may reach the
    // active window.
    Key(WM_KEYDOWN, 'X');
    Key(WM_KEYUP, 'X');
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(CallsOf(window, JWindowEvent::keyDown), 0);
    EXPECT_EQ(CallsOf(window, JWindowEvent::keyUp), 0);
    EXPECT_TRUE(JEventLoop().running);
}

TEST_F(MenusTest, ShortcutsWorkWithTheMainWindowAloneInFront) {
    UseRecorderBar();
    JSetMenuItemAction(JFindMenuItem(JFindMenu(bar, "File"), "Quit"), CountRun, nullptr);
    runs = 0;
    // No framework window is active, so the shortcut has to work from the main window's own key
    // message.
    ASSERT_EQ(JActiveWindow(), nullptr);
    HoldCtrlAlt();
    Key(WM_KEYDOWN, 'Q');
    EXPECT_EQ(runs, 1);
}

TEST_F(MenusTest, AMenuWhoseOnlyItemIsDisabledIsGrayedInTheBar) {
    bar = JNewMenuBar();
    // The text begins with one letter before a menu's title and with two before an item's:
    // "TTools" is shown as &Tools, and "RRRun" as &Run with the shortcut Alt+Ctrl+R.
    JMenu* tools = JMenuFromText("TTools");
    JMenuItem* only = JMenuItemFromText("RRRun");
    JAppendMenuItem(tools, only);
    JAppendMenu(bar, tools);
    JSetCurrentMenuBar(bar);
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&Tools", false}}));
    // The bar is not set again after this call: the change of the item alone must update the bar
    // already shown.
    JEnableMenuItem(only, false);
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&Tools", true}}));
    EXPECT_EQ(Entries(tools->popup), (std::vector<Entry>{{"&Run\tAlt+Ctrl+R", true}}));
    JEnableMenuItem(only, true);
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&Tools", false}}));
}

TEST_F(MenusTest, ModalDisablingGraysEveryMenuButEditAndRestoresThem) {
    UseRecorderBar();
    // With Copy enabled, Edit starts out ungrayed. Otherwise it would be gray both before and
    // during the modal state, and the test could not show that it is spared.
    JSetEditItems(kEditCopy);
    ASSERT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&File", false}, {"&Edit", false}}));
    JDisableMenusForModal();
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&File", true}, {"&Edit", false}}));
    JEnableMenusAfterModal();
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&File", false}, {"&Edit", false}}));
}

TEST_F(MenusTest, AModalWindowGraysTheMenusAndStopsTheirShortcuts) {
    UseRecorderBar();
    JWindow* modal = ActiveWindow();
    JSetModalWindow(modal);
    // Edit is gray here only because none of its items is enabled; File is gray because of the
    // modal window.
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&File", true}, {"&Edit", true}}));
    HoldCtrlAlt();
    Key(WM_KEYDOWN, 'Q');
    EXPECT_TRUE(JEventLoop().running);
    EXPECT_EQ(CallsOf(modal, JWindowEvent::keyDown), 1); // the modal window has the key instead
    JSetModalWindow(nullptr);
    EXPECT_EQ(Entries(GetMenu(Main())), (std::vector<Entry>{{"&File", false}, {"&Edit", true}}));
}

TEST_F(MenusTest, NoCurrentBarTakesTheMenuFromTheMainWindow) {
    UseRecorderBar();
    // Taking the bar off the window must not free it, since the same bar is set again below and
    // still has both menus.
    JSetCurrentMenuBar(nullptr);
    EXPECT_EQ(GetMenu(Main()), nullptr);
    JSetCurrentMenuBar(bar);
    EXPECT_EQ(Entries(GetMenu(Main())).size(), 2u);
}

} // namespace
