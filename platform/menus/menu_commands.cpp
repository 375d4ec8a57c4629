/*
 * Runs menu items for command numbers and key shortcuts, ending text editing before the action
 * unless the item is an edit command.
 */
#include "platform/menus/menu_commands.h"

#include <windows.h>

#include "core/menus.h"
#include "platform/graphics/graphics_port.h"
#include "platform/input/input_routing.h"
#include "platform/input/routing_hooks.h"
#include "platform/windows/window_handlers.h"

void JMenuCommand(std::uint16_t command) {
    JMenuHit hit = JFindMenuCommand(JCurrentMenuBar(), command);
    if (!JIsEditCommand(hit.item)) JEndTextEditing();
    if (!hit.item) return;
    // The modal window's handler does not replace the item's own action, which still runs
    // afterwards.
    if (JWindow* modal = JModalWindow()) {
        JMakeWindowPortCurrent(modal);
        JCallMenuCommandHandler(modal, hit.item);
    }
    if (hit.item->action) hit.item->action(hit.item->userData);
}

JShortcutResult JMenuShortcut(const JKeyEvent& event) {
    JMenuItem* item = JFindMenuShortcut(JCurrentMenuBar(), event.plainCharacter);
    if (!item) {
        JEndTextEditing();
        return JShortcutResult::NoItem;
    }
    // A refused shortcut returns before JEndTextEditing, so an edit in progress goes on.
    if (!JMenuItemEnabled(item) || !item->menu || !JMenuEnabled(item->menu)) {
        MessageBeep(0);
        return JShortcutResult::Refused;
    }
    if (!JIsEditCommand(item)) JEndTextEditing();
    if (item->action) item->action(item->userData);
    return JShortcutResult::Ran;
}
