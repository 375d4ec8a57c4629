/*
 * Builds the menu bar from two constant tables: BuildMenuBar passes each one with its title to
 * AppendMenuOf, which makes the items in table order and then appends the menu, Apple before File.
 */
#include "app/recorder_menu_bar.h"

#include <cstdint>

#include "app/about_box.h"
#include "app/document_commands.h"
#include "core/menu_model.h"

namespace {

// Application texts of the menus and their items (encoded: letters first).
constexpr std::uint16_t kAppleMenuText = 10;
constexpr std::uint16_t kAboutItemText = 11;
constexpr std::uint16_t kFileMenuText = 12;
constexpr std::uint16_t kNewItemText = 13;
constexpr std::uint16_t kSaveItemText = 16;
constexpr std::uint16_t kSaveAsItemText = 17;
constexpr std::uint16_t kQuitItemText = 18;
// Zero can mark a separator because the texts used here start at 10.
constexpr std::uint16_t kSeparator = 0;

struct MenuEntry {
    std::uint16_t text; // kSeparator for a separator
    JMenuAction action;
};

constexpr MenuEntry kAppleItems[] = {{kAboutItemText, OpenAboutBox}};
constexpr MenuEntry kFileItems[] = {
    {kNewItemText, NewCommand},
    {kSeparator, nullptr},
    {kSaveItemText, SaveCommand},
    {kSaveAsItemText, SaveAsCommand},
    {kSeparator, nullptr},
    {kQuitItemText, QuitCommand},
};

// N is deduced from the table, so adding a row needs no count changed.
template <std::size_t N>
void AppendMenuOf(JMenuBar* bar, std::uint16_t title, const MenuEntry (&entries)[N]) {
    JMenu* menu = AppMenu(title);
    for (const MenuEntry& entry : entries) {
        // Separators branch off here, so 0 is never looked up as a text.
        JMenuItem* item = entry.text == kSeparator ? JNewSeparator() : AppMenuItem(entry.text);
        // Separator rows carry a null action and get no handler.
        if (entry.action) JSetMenuItemAction(item, entry.action, nullptr);
        JAppendMenuItem(menu, item);
    }
    JAppendMenu(bar, menu);
}

} // namespace

JMenuBar* BuildMenuBar() {
    JMenuBar* bar = JNewMenuBar();
    AppendMenuOf(bar, kAppleMenuText, kAppleItems);
    AppendMenuOf(bar, kFileMenuText, kFileItems);
    return bar;
}
