// The platform half of the menus: the pop-up menus, the bar and the system
// menu. The platform installs its binding at framework start; until then,
// and in native tests that install none, every call does nothing.
#pragma once

#include "core/menus.h"

struct JMenuBinding {
    void* user; // handed back unchanged to every function below

    JMenuHandle (*newPopup)(void* user);
    void (*destroyPopup)(void* user, JMenuHandle popup);
    JMenuHandle (*newBar)(void* user);
    void (*destroyBar)(void* user, JMenuHandle bar);

    // Fills the menu's pop-up again and puts it in its place in the platform
    // bar (or its items into the system menu); the menu's bar is current.
    void (*pushMenu)(void* user, JMenu* menu);

    // Re-creates the entries of the current bar without filling the pop-ups.
    void (*rebuildBar)(void* user, JMenuBar* bar);

    // Makes the bar (null: none) the main window's menu.
    void (*showBar)(void* user, JMenuBar* bar);
};

// Installs `binding` (copied).
void JInstallMenuBinding(const JMenuBinding& binding);

// Installs the binding that does nothing.
void JRemoveMenuBinding();
