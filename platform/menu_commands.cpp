/*
 * Looks up a command number or a shortcut letter in the current menu bar and runs the item's
 * action.
 */
#include "platform/menu_commands.h"

#include <windows.h>

#include "core/menus.h"

void JMenuCommand(std::uint16_t command) {
    JMenuHit hit = JFindMenuCommand(JCurrentMenuBar(), command);
    if (!hit.item) return;
    if (hit.item->action) hit.item->action(hit.item->userData);
}

JShortcutResult JMenuShortcutLetter(std::uint8_t letter) {
    JMenuItem* item = JFindMenuShortcut(JCurrentMenuBar(), letter);
    if (!item) return JShortcutResult::NoItem;
    // An item that belongs to no menu is refused like a disabled one.
    if (!JMenuItemEnabled(item) || !item->menu || !JMenuEnabled(item->menu)) {
        MessageBeep(0);
        return JShortcutResult::Refused;
    }
    if (item->action) item->action(item->userData);
    return JShortcutResult::Ran;
}
