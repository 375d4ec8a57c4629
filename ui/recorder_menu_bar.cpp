/*
 * Builds the menu bar from constant tables: an entry becomes a separator or a titled item with its
 * action, each table becomes one menu, and menus join the bar in call order, Apple before File.
 */
#include "ui/recorder_menu_bar.h"

#include <cstdint>

#include "app/document_commands.h"
#include "core/menu_model.h"
#include "ui/about_box.h"

namespace {

// The menus' and items' texts are encoded: letters first.
struct MenuEntry {
    bool separator;
    Text text;
    JMenuAction action;
};

constexpr MenuEntry kSeparator = {true, {}, nullptr};
constexpr MenuEntry kAppleItems[] = {{false, Text::AboutItem, OpenAboutBox}};
constexpr MenuEntry kFileItems[] = {
    {false, Text::NewItem, NewCommand},
    kSeparator,
    {false, Text::SaveItem, SaveCommand},
    {false, Text::SaveAsItem, SaveAsCommand},
    kSeparator,
    {false, Text::QuitItem, QuitCommand},
};

// N is deduced from the table passed in, so adding an entry to an array needs no count changed.
template <std::size_t N>
void AppendMenuOf(JMenuBar* bar, Text title, const MenuEntry (&entries)[N]) {
    JMenu* menu = AppMenu(title);
    for (const MenuEntry& entry : entries) {
        JMenuItem* item = entry.separator ? JNewSeparator() : AppMenuItem(entry.text);
        // A separator's entry has a null action, so none is set on it.
        if (entry.action) JSetMenuItemAction(item, entry.action, nullptr);
        JAppendMenuItem(menu, item);
    }
    JAppendMenu(bar, menu);
}

} // namespace

JMenuBar* BuildMenuBar() {
    JMenuBar* bar = JNewMenuBar();
    AppendMenuOf(bar, Text::AppleMenu, kAppleItems);
    AppendMenuOf(bar, Text::FileMenu, kFileItems);
    return bar;
}
