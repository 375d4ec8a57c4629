/*
 * Keeps one flag, so that several marks between two passes cost a single redraw of the bar.
 */
#include "platform/menus/menu_bar.h"

#include <windows.h>

#include "platform/windows/desktop.h"

namespace {

bool menuBarChanged = false;

} // namespace

void JMarkMenuBarChanged() { menuBarChanged = true; }

void JRedrawMenuBarIfMarked() {
    if (!menuBarChanged) return;
    menuBarChanged = false;
    if (JDesktop* desktop = JTheDesktop()) DrawMenuBar(desktop->mainWindow);
}
