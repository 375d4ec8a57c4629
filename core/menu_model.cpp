/*
 * Turns encoded texts into menus and items, and adds positional insertion and lookup to the two
 * counted pointer arrays, a bar's menus and a menu's items. Each insertion is reduced to finding
 * the predecessor and handing it to the matching insert-after call, where null means the start.
 */
#include "core/menu_model.h"

#include "core/array.h"
#include "core/pointer_array.h"
#include "core/strings.h"
#include "core/text.h"

namespace {

// The encoded letter at `index`, 0 for a blank or a text too short to have
// it.
std::uint8_t EncodedLetter(const char* encoded, int index) {
    if (JStrLength(encoded) <= index || encoded[index] == ' ') return 0;
    return static_cast<std::uint8_t>(encoded[index]);
}

const char* EncodedRest(const char* encoded, int skip) {
    // A text no longer than the prefix yields "", so the pointer never passes the terminating
    // zero.
    return JStrLength(encoded) <= skip ? "" : encoded + skip;
}

bool ItemHasText(JMenuItem* item, void* text) { return JStrEqual(item->text, static_cast<const char*>(text)); }
bool MenuHasTitle(JMenu* menu, void* title) { return JStrEqual(menu->title, static_cast<const char*>(title)); }

} // namespace

JMenu* JMenuFromText(const char* encoded) {
    if (!encoded) encoded = "";
    JMenu* menu = JNewMenu(EncodedRest(encoded, 1));
    JSetMenuMnemonic(menu, EncodedLetter(encoded, 0));
    return menu;
}

JMenuItem* JMenuItemFromText(const char* encoded) {
    if (!encoded) encoded = "";
    // " ASave as..." gives no shortcut, mnemonic 'A' and the text "Save as...". A separator needs
    // its "-" third, after both letter places.
    JMenuItem* item = JNewMenuItem(EncodedRest(encoded, 2));
    JSetMenuItemShortcut(item, EncodedLetter(encoded, 0));
    JSetMenuItemMnemonic(item, EncodedLetter(encoded, 1));
    return item;
}

JMenu* AppMenu(Text text) { return JMenuFromText(AppText(text)); }

JMenuItem* AppMenuItem(Text text) { return JMenuItemFromText(AppText(text)); }

void JAppendMenuItem(JMenu* menu, JMenuItem* item) {
    // In an empty menu 0 - 1 wraps to 65535, which is not below the count, so the predecessor is
    // null and the item goes first.
    JInsertMenuItemAfter(menu, JMenuItemAt(menu, static_cast<std::uint16_t>(menu->itemCount - 1)), item);
}

void JInsertMenuItemBefore(JMenu* menu, JMenuItem* before, JMenuItem* item) {
    std::uint16_t index = JPtrIndex(&menu->itemCount, &menu->items, before);
    JInsertMenuItemAfter(menu, index == JNotFound || index == 0 ? nullptr : menu->items[index - 1], item);
}

JMenuItem* JFindMenuItem(JMenu* menu, const char* text) {
    // Null searches for an empty text; the cast only fits the predicate's void* key, which
    // ItemHasText reads and never writes.
    return JPtrFindIf(&menu->itemCount, &menu->items, ItemHasText, const_cast<char*>(text ? text : ""));
}

JMenuItem* JMenuItemAt(JMenu* menu, std::uint16_t index) {
    return index < menu->itemCount ? menu->items[index] : nullptr;
}

void JAppendMenu(JMenuBar* bar, JMenu* menu) {
    JInsertMenuAfter(bar, JMenuAt(bar, static_cast<std::uint16_t>(bar->menuCount - 1)), menu);
}

void JInsertMenuBefore(JMenuBar* bar, JMenu* before, JMenu* menu) {
    std::uint16_t index = JPtrIndex(&bar->menuCount, &bar->menus, before);
    // With `before` at index 2 the predecessor is menus[1]; index 0 has none.
    JInsertMenuAfter(bar, index == JNotFound || index == 0 ? nullptr : bar->menus[index - 1], menu);
}

JMenu* JFindMenu(JMenuBar* bar, const char* title) {
    return JPtrFindIf(&bar->menuCount, &bar->menus, MenuHasTitle, const_cast<char*>(title ? title : ""));
}

JMenu* JMenuAt(JMenuBar* bar, std::uint16_t index) { return index < bar->menuCount ? bar->menus[index] : nullptr; }
