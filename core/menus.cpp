/*
 * Keeps the tree of bars, menus and items in portable memory and mirrors the current bar to the
 * platform through the installed binding. Inserting or removing an entry updates the owner's array
 * and the back pointer first, then calls the platform, and tells the listeners last. Setters store
 * the new value and push the menu that holds it. Global lists also hold each object, so that
 * shutdown reaches those outside any bar or menu.
 */
#include "core/menus.h"

#include "core/edit_menu.h"
#include "core/id_pool.h"
#include "core/listeners.h"
#include "core/memory.h"
#include "core/menu_binding.h"
#include "core/pointer_array.h"
#include "core/text.h"
#include "core/text_chars.h"

namespace {

// Do-nothing defaults let the code below call through the binding without null checks; menus and
// bars made under them get null handles.
JMenuHandle NoHandle(void*) { return nullptr; }
void NoHandleWork(void*, JMenuHandle) {}
void NoMenuWork(void*, JMenu*) {}
void NoBarWork(void*, JMenuBar*) {}

constexpr JMenuBinding kNoBinding = {nullptr, NoHandle, NoHandleWork, NoHandle, NoHandleWork,
                                     NoMenuWork, NoBarWork, NoBarWork};

JMenuBinding binding = kNoBinding;
JIdPool* commandNumbers = nullptr;
JList* allBars = nullptr;
JList* allMenus = nullptr;
JList* allItems = nullptr;
JMenuBar* currentBar = nullptr;
JListeners menuListeners{};

// Menus may be built before framework start (tests, tools): the pool and the
// lists come into being on first use.
void EnsureStarted() {
    // The pool doubles as the "started" flag: it is created and cleared together with the three
    // lists.
    if (commandNumbers) return;
    commandNumbers = JNewIdPool();
    commandNumbers->limit = 0xFFFF; // command numbers are 16-bit
    allBars = JNewList();
    allMenus = JNewList();
    allItems = JNewList();
}

std::uint16_t TakeCommandNumber() {
    EnsureStarted();
    return static_cast<std::uint16_t>(JTakeId(commandNumbers));
}

// Packs the three listener arguments behind the single subject pointer. It lives on Notify's
// stack, so it is valid only during that call.
struct MenuChangeNote {
    JMenuChange change;
    JMenuChangeKind kind;
    void* object;
};

// The listener list stores each menu listener as the user data of this one
// function.
void CallMenuListener(void* subject, void* userData) {
    const auto* note = static_cast<const MenuChangeNote*>(subject);
    reinterpret_cast<JMenuListener>(userData)(note->change, note->kind, note->object);
}

void Notify(JMenuChange change, JMenuChangeKind kind, void* object) {
    MenuChangeNote note{change, kind, object};
    JNotifyListeners(&menuListeners, &note);
}

bool IsCurrent(const JMenuBar* bar) { return bar && bar == currentBar; }

// Accepts null, so callers can pass `item->menu` unchecked. A menu outside the current bar is
// skipped; it is filled when its bar becomes current or it joins the current one.
void Push(JMenu* menu) {
    if (menu && IsCurrent(menu->bar)) binding.pushMenu(binding.user, menu);
}

bool HasEnabledItem(const JMenu* menu) {
    for (std::uint16_t i = 0; i < menu->itemCount; ++i)
        if (menu->items[i]->flags & kMenuItemEnabled) return true;
    return false;
}

// A menu follows its items: it greys out when none of them is enabled and
// comes back when one is again.
void FollowItems(JMenu* menu) {
    bool anyEnabled = HasEnabledItem(menu);
    // kMenuNoEnabledItem means "enabled, but waiting for an item". Losing the last enabled item
    // turns 0x1 into 0x4, and enabling one turns it back to 0x1. A menu disabled through
    // JEnableMenu has neither bit, so its items cannot revive it.
    if ((menu->flags & kMenuEnabled) && !anyEnabled) {
        menu->flags = (menu->flags & ~kMenuEnabled) | kMenuNoEnabledItem;
    } else if ((menu->flags & kMenuNoEnabledItem) && anyEnabled) {
        menu->flags = (menu->flags & ~kMenuNoEnabledItem) | kMenuEnabled;
    }
}

void ReplaceText(char** text, const char* with) {
    // The old text is freed before the copy is made, so `with` must not point into it.
    JStrFree(*text);
    *text = JStrDup(with ? with : "");
}

} // namespace

// Menus and bars that already exist are not revisited here; they keep the handles they were
// created with.
void JInstallMenuBinding(const JMenuBinding& installed) { binding = installed; }

void JRemoveMenuBinding() { binding = kNoBinding; }

void JInitMenus() { EnsureStarted(); }

void JFreeAllMenus() {
    if (!commandNumbers) return;
    while (JMenuBar* bar = static_cast<JMenuBar*>(JListFirst(allBars))) JFreeMenuBar(bar);
    while (JMenu* menu = static_cast<JMenu*>(JListFirst(allMenus))) JFreeMenu(menu);
    while (JMenuItem* item = static_cast<JMenuItem*>(JListFirst(allItems))) JFreeMenuItem(item);
    // The lists and the pool must outlive the loops above, because freeing an object unlinks its
    // node and, for menus and items, releases its number.
    JDisposeList(allBars);
    JDisposeList(allMenus);
    JDisposeList(allItems);
    JDisposeIdPool(commandNumbers);
    // Null again, so that EnsureStarted can start afresh.
    allBars = allMenus = allItems = nullptr;
    commandNumbers = nullptr;
    // Cleared last, so listeners still hear of the removals made above.
    JClearListeners(&menuListeners);
}

JMenuItem* JNewMenuItem(const char* text) {
    EnsureStarted();
    auto* item = static_cast<JMenuItem*>(JAlloc(sizeof(JMenuItem)));
    *item = JMenuItem{};
    item->text = JStrDup(text ? text : "");
    // "-" starts with flags 0 and "Open" with 1; null becomes "" and also starts with 1.
    item->flags = item->text[0] == '-' ? 0u : std::uint32_t{kMenuItemEnabled};
    item->command = TakeCommandNumber();
    item->node = JListAppendNode(allItems, item);
    return item;
}

JMenuItem* JNewSeparator() { return JNewMenuItem("-"); }

bool JIsSeparator(const JMenuItem* item) { return item->text[0] == '-'; }

void JInsertMenuItemAfter(JMenu* menu, JMenuItem* after, JMenuItem* item) {
    // Leaving comes before the lookup even within the same menu, because removal shifts the
    // indexes. A move is therefore reported as Removed, then Added.
    if (item->menu) JRemoveMenuItem(item);
    std::uint16_t index = after ? JPtrIndex(&menu->itemCount, &menu->items, after) : JNotFound;
    // With `after` at index 2 the item goes to 3; with JNotFound it goes to 0.
    JPtrInsert(&menu->itemCount, &menu->items, index == JNotFound ? 0 : static_cast<std::uint16_t>(index + 1), item);
    item->menu = menu;
    // Must precede the push, so the platform sees the menu's new enabled state.
    FollowItems(menu);
    Push(menu);
    Notify(JMenuChange::Added, JMenuChangeKind::Item, item);
}

void JRemoveMenuItem(JMenuItem* item) {
    JMenu* menu = item->menu;
    if (!menu) return;
    JPtrRemove(&menu->itemCount, &menu->items, item);
    item->menu = nullptr;
    FollowItems(menu);
    Push(menu);
    Notify(JMenuChange::Removed, JMenuChangeKind::Item, item);
}

void JFreeMenuItem(JMenuItem* item) {
    // Done while the item is still whole, since listeners receive its pointer.
    JRemoveMenuItem(item);
    JForgetEditItem(item);
    JReleaseId(commandNumbers, item->command);
    JListRemoveNode(allItems, item->node);
    JStrFree(item->text);
    JFree(item);
}

void JSetMenuItemMnemonic(JMenuItem* item, std::uint8_t letter) {
    if (item->mnemonic == letter) return;
    item->mnemonic = letter;
    Push(item->menu);
}

// The letter is stored as given and case is folded only in lookups, so going from 'c' to 'C'
// counts as a change.
void JSetMenuItemShortcut(JMenuItem* item, std::uint8_t letter) {
    if (item->shortcut == letter) return;
    item->shortcut = letter;
    Push(item->menu);
}

void JSetMenuItemText(JMenuItem* item, const char* text) {
    if (JStrEqual(item->text, text ? text : "")) return;
    ReplaceText(&item->text, text);
    Push(item->menu);
}

void JEnableMenuItem(JMenuItem* item, bool enabled) {
    std::uint32_t flags = enabled ? item->flags | kMenuItemEnabled : item->flags & ~kMenuItemEnabled;
    if (flags == item->flags) return;
    item->flags = flags;
    // An item in no menu just keeps its flag; inserting it later updates that menu.
    if (!item->menu) return;
    FollowItems(item->menu);
    Push(item->menu);
}

bool JMenuItemEnabled(const JMenuItem* item) { return item->flags & kMenuItemEnabled; }

void JSetMenuItemAction(JMenuItem* item, JMenuAction action, void* userData) {
    item->action = action;
    item->userData = userData;
}

JMenu* JNewMenu(const char* title) {
    EnsureStarted();
    auto* menu = static_cast<JMenu*>(JAlloc(sizeof(JMenu)));
    *menu = JMenu{};
    menu->title = JStrDup(title ? title : "");
    // The waiting state: the first enabled item inserted enables the menu without a JEnableMenu
    // call.
    menu->flags = kMenuNoEnabledItem;
    menu->popup = binding.newPopup(binding.user);
    menu->command = TakeCommandNumber();
    menu->node = JListAppendNode(allMenus, menu);
    return menu;
}

void JInsertMenuAfter(JMenuBar* bar, JMenu* after, JMenu* menu) {
    if (menu->bar) JRemoveMenu(menu);
    std::uint16_t index = after ? JPtrIndex(&bar->menuCount, &bar->menus, after) : JNotFound;
    JPtrInsert(&bar->menuCount, &bar->menus, index == JNotFound ? 0 : static_cast<std::uint16_t>(index + 1), menu);
    // Set before the push below, which checks the menu's bar.
    menu->bar = bar;
    if (IsCurrent(bar)) {
        // Items put into the menu before it joined the bar were never pushed:
        // fill its pop-up before the bar shows it.
        Push(menu);
        binding.rebuildBar(binding.user, bar);
    }
    Notify(JMenuChange::Added, JMenuChangeKind::Menu, menu);
}

void JRemoveMenu(JMenu* menu) {
    JMenuBar* bar = menu->bar;
    if (!bar) return;
    JPtrRemove(&bar->menuCount, &bar->menus, menu);
    menu->bar = nullptr;
    menu->inBar = 0;
    if (IsCurrent(bar)) binding.rebuildBar(binding.user, bar);
    Notify(JMenuChange::Removed, JMenuChangeKind::Menu, menu);
}

void JFreeMenu(JMenu* menu) {
    // Leaving the bar first lets it be rebuilt before the pop-up is destroyed, and turns the
    // pushes from the item removals below into no-ops.
    JRemoveMenu(menu);
    while (menu->itemCount > 0) JFreeMenuItem(menu->items[menu->itemCount - 1]);
    binding.destroyPopup(binding.user, menu->popup);
    JReleaseId(commandNumbers, menu->command);
    JListRemoveNode(allMenus, menu->node);
    JStrFree(menu->title);
    JFree(menu);
}

void JSetMenuMnemonic(JMenu* menu, std::uint8_t letter) {
    if (menu->mnemonic == letter) return;
    menu->mnemonic = letter;
    Push(menu);
}

void JEnableMenu(JMenu* menu, bool enabled) {
    std::uint32_t old = menu->flags;
    if (enabled) {
        if (HasEnabledItem(menu)) menu->flags = (menu->flags & ~kMenuNoEnabledItem) | kMenuEnabled;
        else menu->flags |= kMenuNoEnabledItem;
    } else if (!(menu->flags & kMenuEnabled) && (menu->flags & kMenuNoEnabledItem)) {
        // 0x4 becomes 0x0, so an item enabled later no longer enables the menu.
        menu->flags &= ~kMenuNoEnabledItem;
    } else {
        menu->flags &= ~kMenuEnabled;
    }
    // Pushes only if the enabled bit itself flipped: 0x1 to 0x0 does, 0x4 to 0x0 does not.
    if ((old ^ menu->flags) & kMenuEnabled) Push(menu);
}

bool JMenuEnabled(const JMenu* menu) { return menu->flags & kMenuEnabled; }

JMenuBar* JNewMenuBar() {
    EnsureStarted();
    auto* bar = static_cast<JMenuBar*>(JAlloc(sizeof(JMenuBar)));
    *bar = JMenuBar{};
    bar->handle = binding.newBar(binding.user);
    bar->node = JListAppendNode(allBars, bar);
    return bar;
}

void JSetCurrentMenuBar(JMenuBar* bar) {
    // Set before the loop, because Push skips menus whose bar is not current.
    currentBar = bar;
    if (bar) {
        binding.rebuildBar(binding.user, bar);
        for (std::uint16_t i = 0; i < bar->menuCount; ++i) Push(bar->menus[i]);
    }
    binding.showBar(binding.user, bar);
}

JMenuBar* JCurrentMenuBar() { return currentBar; }

void JFreeMenuBar(JMenuBar* bar) {
    // Done first, so freeing the menus triggers no rebuilds and the handle is no longer current
    // when destroyed.
    if (IsCurrent(bar)) JSetCurrentMenuBar(nullptr);
    while (bar->menuCount > 0) JFreeMenu(bar->menus[bar->menuCount - 1]);
    binding.destroyBar(binding.user, bar->handle);
    JListRemoveNode(allBars, bar->node);
    JFree(bar);
}

std::uint16_t JMenuBarPosition(const JMenu* menu) {
    const JMenuBar* bar = menu->bar;
    if (!bar || !menu->inBar) return JNotFound;
    std::uint16_t position = 0;
    for (std::uint16_t i = 0; i < bar->menuCount; ++i) {
        if (bar->menus[i] == menu) return position;
        // Menus not in the platform bar take no place: with inBar 1, 0, 1 the third menu is at
        // position 1.
        if (bar->menus[i]->inBar) ++position;
    }
    return JNotFound;
}

JMenuHit JFindMenuCommand(JMenuBar* bar, std::uint16_t command) {
    if (!bar || command == 0) return {};
    // Testing before decrementing visits count - 1 down to 0 without wrapping the unsigned index.
    for (std::uint16_t m = bar->menuCount; m-- > 0;) {
        JMenu* menu = bar->menus[m];
        if (menu->command == command) return {menu, nullptr};
        for (std::uint16_t i = menu->itemCount; i-- > 0;)
            if (menu->items[i]->command == command) return {menu, menu->items[i]};
    }
    return {};
}

JMenuItem* JFindMenuShortcut(JMenuBar* bar, std::uint8_t letter) {
    if (!bar || letter == 0) return nullptr;
    char wanted = JToUpper(static_cast<char>(letter));
    for (std::uint16_t m = 0; m < bar->menuCount; ++m) {
        JMenu* menu = bar->menus[m];
        for (std::uint16_t i = 0; i < menu->itemCount; ++i) {
            JMenuItem* item = menu->items[i];
            // The enabled flag is not consulted, so a disabled item can be returned too.
            if (item->shortcut && JToUpper(static_cast<char>(item->shortcut)) == wanted) return item;
        }
    }
    return nullptr;
}

bool JIsEditCommand(const JMenuItem* item) {
    // Null is accepted, so a failed shortcut lookup can be passed straight in.
    if (!item) return false;
    char letter = JToUpper(static_cast<char>(item->shortcut));
    return letter == 'C' || letter == 'V' || letter == 'X';
}

void JAddMenuListener(JMenuListener listener) {
    JAddListener(&menuListeners, CallMenuListener, reinterpret_cast<void*>(listener));
}

void JRemoveMenuListener(JMenuListener listener) {
    // Must pass the same function and user data pair as the add, as CallMenuListener is shared by
    // all menu listeners.
    JRemoveListener(&menuListeners, CallMenuListener, reinterpret_cast<void*>(listener));
}
