// Menus: a menu bar of menus of items, their command numbers, the automatic
// disabling of menus without an enabled item, the menu listeners and the
// lookups the platform's commands and shortcuts use. The platform half (the
// pop-up menus, the bar, the system menu) is reached through the installed
// JMenuBinding; while the bar is the current one every change is pushed.
#pragma once

#include <cstdint>

#include "core/list.h"

struct HMENU__;
// A platform menu handle as the portable code may hold it.
using JMenuHandle = HMENU__*;

struct JMenu;
struct JMenuBar;

using JMenuAction = void (*)(void* userData);

enum JMenuItemFlags : std::uint32_t {
    kMenuItemEnabled = 0x1,
};

enum JMenuFlags : std::uint32_t {
    kMenuEnabled = 0x1,
    kMenuModalDisabled = 0x2, // disabled while a modal window is up
    kMenuNoEnabledItem = 0x4, // disabled because no item of it is enabled
};

struct JMenuItem {
    JMenu* menu; // null while not in a menu
    char* text; // owned; a text beginning with "-" is a separator
    std::uint8_t mnemonic; // 0 for none
    std::uint8_t shortcut; // Ctrl+Alt+letter; 0 for none
    std::uint32_t flags; // JMenuItemFlags
    JMenuAction action; // null for none
    void* userData;
    std::uint16_t command;
    JListNode* node; // in the list of every item
};

struct JMenu {
    JMenuBar* bar; // null while not in a bar
    char* title; // owned
    std::uint8_t mnemonic; // 0 for none
    std::uint32_t flags; // JMenuFlags
    std::uint16_t itemCount;
    JMenuItem** items;
    JMenuHandle popup;
    std::uint16_t command;
    JListNode* node; // in the list of every menu
    std::uint8_t inBar; // 1 once put into the platform bar
};

struct JMenuBar {
    std::uint16_t menuCount;
    JMenu** menus;
    JMenuHandle handle;
    JListNode* node; // in the list of every bar
};

// The title of the menu shown in the main window's system menu instead of
// the bar, and of the standard Edit menu.
inline constexpr const char kAppleMenuTitle[] = "Apple";
inline constexpr const char kEditMenuTitle[] = "Edit";

// Creates the command-number pool and the lists of every bar, menu and item
// (framework start).
void JInitMenus();

// Frees every bar with its menus and items, then every remaining menu, then
// every remaining item, and the pool (framework end).
void JFreeAllMenus();

// Items.

// Not in a menu, an owned copy of `text`, no letters, no action, enabled
// unless the text begins with "-", with a new command number.
JMenuItem* JNewMenuItem(const char* text);
JMenuItem* JNewSeparator();
bool JIsSeparator(const JMenuItem* item);

// Puts `item` into `menu` right after `after` (at the start when `after` is
// null or not in the menu); an item in another menu leaves that one first.
void JInsertMenuItemAfter(JMenu* menu, JMenuItem* after, JMenuItem* item);

// Takes the item out of its menu; nothing when it is in none.
void JRemoveMenuItem(JMenuItem* item);

// Removes the item from its menu, releases its command number and frees it.
void JFreeMenuItem(JMenuItem* item);

// Each pushes the item's menu when something changed.
void JSetMenuItemMnemonic(JMenuItem* item, std::uint8_t letter);
void JSetMenuItemShortcut(JMenuItem* item, std::uint8_t letter);
void JSetMenuItemText(JMenuItem* item, const char* text);
void JEnableMenuItem(JMenuItem* item, bool enabled);
bool JMenuItemEnabled(const JMenuItem* item);

void JSetMenuItemAction(JMenuItem* item, JMenuAction action, void* userData);

// Menus.

// Not in a bar, no items, disabled for want of an enabled item, with a new
// platform pop-up menu and a new command number.
JMenu* JNewMenu(const char* title);

// Puts `menu` into `bar` right after `after` (at the start when `after` is
// null or not in the bar); a menu in another bar leaves that one first.
void JInsertMenuAfter(JMenuBar* bar, JMenu* after, JMenu* menu);

// Takes the menu out of its bar; nothing when it is in none.
void JRemoveMenu(JMenu* menu);

// Removes the menu from its bar, frees its items, destroys its pop-up and
// releases its command number.
void JFreeMenu(JMenu* menu);

void JSetMenuMnemonic(JMenu* menu, std::uint8_t letter);

// Enabling a menu without an enabled item only marks it (it stays disabled
// until one of its items is enabled); disabling a menu so marked clears the
// mark instead.
void JEnableMenu(JMenu* menu, bool enabled);
bool JMenuEnabled(const JMenu* menu);

// Bars.

JMenuBar* JNewMenuBar();

// Makes `bar` (or none) the main window's menu bar, filling every menu.
void JSetCurrentMenuBar(JMenuBar* bar);
JMenuBar* JCurrentMenuBar();

// Frees the bar with its menus; none becomes current if it was.
void JFreeMenuBar(JMenuBar* bar);

// Position of `menu` among the menus of its bar that are in the platform bar
// (the place its entry has there); JNotFound when it is not in the platform
// bar.
std::uint16_t JMenuBarPosition(const JMenu* menu);

// Lookups.

struct JMenuHit {
    JMenu* menu; // null when nothing matched
    JMenuItem* item; // null when the number is a menu's own
};

// The menu and item of a command number in `bar`: menus from last to first,
// each menu's own number before its items from last to first.
JMenuHit JFindMenuCommand(JMenuBar* bar, std::uint16_t command);

// The first item, menus and items in order, whose shortcut letter equals
// `letter`, both in upper case; null when none has it.
JMenuItem* JFindMenuShortcut(JMenuBar* bar, std::uint8_t letter);

// True when the item's shortcut letter is C, V or X: text editing goes on
// through Cut, Copy and Paste.
bool JIsEditCommand(const JMenuItem* item);

// Menu listeners: told after every item added to or removed from a menu and
// every menu added to or removed from a bar, last added first.

enum class JMenuChange : std::uint8_t { Removed = 1, Added = 2 };
enum class JMenuChangeKind : std::uint8_t { Menu = 2, Item = 3 };

// `object` is the JMenu or the JMenuItem.
using JMenuListener = void (*)(JMenuChange change, JMenuChangeKind kind, void* object);

void JAddMenuListener(JMenuListener listener);
void JRemoveMenuListener(JMenuListener listener);
