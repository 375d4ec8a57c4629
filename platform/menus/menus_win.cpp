/*
 * Mirrors the core's menus into Windows menu handles through a table of callbacks. The menu with
 * the Apple title goes into the main window's system menu, and the others become pop-ups in the
 * bar. Each pop-up belongs to its menu, so a bar lets go of its entries before it is destroyed.
 * Changes only mark the bar, and JRedrawMenuBarIfMarked does the drawing later.
 */
#include "platform/menus/menus_win.h"

#include <windows.h>

#include "core/array.h"
#include "core/menu_binding.h"
#include "core/menu_labels.h"
#include "core/text.h"
#include "platform/menus/menu_bar.h"
#include "platform/windows/desktop.h"

namespace {

// A label the core made, released when it goes out of scope.
struct Label {
    char* text;
    ~Label() { JStrFree(text); }
    // Takes ownership of the text; the holder releases it.
    Label(char* made) : text(made) {}
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;
};

HWND MainWindow() {
    const JDesktop* desktop = JTheDesktop();
    return desktop ? desktop->mainWindow : nullptr;
}

bool IsApple(const JMenu* menu) { return JStrEqual(menu->title, kAppleMenuTitle); }

UINT EnabledState(bool enabled) { return enabled ? MF_ENABLED : MF_GRAYED; }

void AppendItems(HMENU target, const JMenu* menu) {
    for (std::uint16_t i = 0; i < menu->itemCount; ++i) {
        const JMenuItem* item = menu->items[i];
        if (JIsSeparator(item)) {
            AppendMenuA(target, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // Windows copies the string into the menu, so the label can go at the end of each pass.
        Label label{JMenuItemLabel(item)};
        AppendMenuA(target, MF_STRING | EnabledState(JMenuItemEnabled(item)), item->command, label.text);
    }
}

void RemoveAllEntries(HMENU menu) {
    // RemoveMenu leaves the pop-ups alive: each menu owns and destroys its own.
    for (int n = GetMenuItemCount(menu); n > 0; --n) RemoveMenu(menu, 0, MF_BYPOSITION);
}

JMenuHandle NewPopup(void*) { return CreatePopupMenu(); }

JMenuHandle NewBar(void*) { return CreateMenu(); }

void DestroyHandle(void*, JMenuHandle handle) {
    if (handle) DestroyMenu(handle);
}

void DestroyBar(void*, JMenuHandle bar) {
    if (!bar) return;
    // DestroyMenu also destroys attached pop-ups, which their menus still own, so they are
    // detached first.
    RemoveAllEntries(bar);
    DestroyMenu(bar);
}

// The Apple menu's items follow a separator at the end of the main
// window's system menu, and are dispatched like any other command.
void PushToSystemMenu(const JMenu* menu) {
    HWND main = MainWindow();
    if (!main) return;
    // TRUE puts the standard system menu back, so items from an earlier push do not pile up. That
    // call returns no handle; the second one fetches a fresh copy to change.
    GetSystemMenu(main, TRUE);
    HMENU system = GetSystemMenu(main, FALSE);
    if (!system) return;
    AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
    AppendItems(system, menu);
}

void PushMenu(void*, JMenu* menu) {
    JMarkMenuBarChanged();
    if (IsApple(menu)) {
        PushToSystemMenu(menu);
        return;
    }
    HMENU bar = menu->bar->handle;
    std::uint16_t position = JMenuBarPosition(menu);
    // The old entry is removed, not deleted, because the same pop-up is refilled and inserted
    // again below.
    if (position != JNotFound) RemoveMenu(bar, position, MF_BYPOSITION);
    for (int n = GetMenuItemCount(menu->popup); n > 0; --n) DeleteMenu(menu->popup, 0, MF_BYPOSITION);
    AppendItems(menu->popup, menu);
    Label title{JMenuTitleLabel(menu)};
    // A menu at position 2 goes back to 2; one not yet in the bar gets -1, which appends it at the
    // end.
    UINT at = position == JNotFound ? static_cast<UINT>(-1) : position;
    InsertMenuA(bar, at, MF_BYPOSITION | MF_POPUP | MF_STRING | EnabledState(JMenuEnabled(menu)),
                reinterpret_cast<UINT_PTR>(menu->popup), title.text);
    menu->inBar = 1;
}

void RebuildBar(void*, JMenuBar* bar) {
    JMarkMenuBarChanged();
    RemoveAllEntries(bar->handle);
    for (std::uint16_t i = 0; i < bar->menuCount; ++i) {
        JMenu* menu = bar->menus[i];
        if (IsApple(menu)) continue;
        Label title{JMenuTitleLabel(menu)};
        AppendMenuA(bar->handle, MF_POPUP | MF_STRING | EnabledState(JMenuEnabled(menu)),
                    reinterpret_cast<UINT_PTR>(menu->popup), title.text);
        menu->inBar = 1;
    }
}

void ShowBar(void*, JMenuBar* bar) {
    HWND main = MainWindow();
    if (!main) return;
    // A null handle takes the menu bar off the window; SetMenu does not destroy the bar it
    // replaces.
    SetMenu(main, bar ? bar->handle : nullptr);
    JMarkMenuBarChanged();
}

constexpr JMenuBinding kWindowsMenus = {nullptr, NewPopup, DestroyHandle, NewBar, DestroyBar,
                                        PushMenu, RebuildBar, ShowBar};

} // namespace

void JStartWindowsMenus() {
    // The binding is in place before the menus start, and JEndWindowsMenus takes it away only
    // after they are freed.
    JInstallMenuBinding(kWindowsMenus);
    JInitMenus();
}

void JEndWindowsMenus() {
    JFreeAllMenus();
    JRemoveMenuBinding();
}
