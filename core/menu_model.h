// What the application and the framework do with menus: menus and items
// made from encoded texts, the list operations on bars and menus, and the
// disabling of menus while a modal window is up.
//
// Encoded texts (a blank means none): a menu title carries its mnemonic
// letter first and the title after it (" Apple", "FFile"); an item text
// carries its shortcut letter, then its mnemonic letter, then the item text
// ("SSSave", " ASave as...").
#pragma once

#include <cstdint>

#include "resources/resource_names.h"

#include "core/menus.h"

// A new menu from an encoded title text.
JMenu* JMenuFromText(const char* encoded);

// A new item from an encoded item text.
JMenuItem* JMenuItemFromText(const char* encoded);

// JMenuFromText and JMenuItemFromText of an application text.
JMenu* AppMenu(Text text);
JMenuItem* AppMenuItem(Text text);

// After the menu's last item (at the start of an empty menu).
void JAppendMenuItem(JMenu* menu, JMenuItem* item);

// After the item that precedes `before`; at the start when `before` is the
// first item or not in the menu.
void JInsertMenuItemBefore(JMenu* menu, JMenuItem* before, JMenuItem* item);

// The last item whose text equals `text` exactly, or null.
JMenuItem* JFindMenuItem(JMenu* menu, const char* text);

// The item at `index`, or null when the index is not below the item count.
JMenuItem* JMenuItemAt(JMenu* menu, std::uint16_t index);

// The same for menus in a bar; JFindMenu finds the last menu with the title.
void JAppendMenu(JMenuBar* bar, JMenu* menu);
void JInsertMenuBefore(JMenuBar* bar, JMenu* before, JMenu* menu);
JMenu* JFindMenu(JMenuBar* bar, const char* title);
JMenu* JMenuAt(JMenuBar* bar, std::uint16_t index);

// Disables every enabled menu of the current bar except Edit, marking it,
// and treats menus added meanwhile the same way. Nothing when the menus are
// disabled already.
void JDisableMenusForModal();

// Enables again exactly the menus JDisableMenusForModal marked.
void JEnableMenusAfterModal();

// True while the menus are disabled for a modal window.
bool JMenusDisabledForModal();
