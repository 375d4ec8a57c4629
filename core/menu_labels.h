// The labels menus and items show on the platform: the mnemonic marker "&"
// before the first occurrence of the mnemonic letter (ignoring case), and
// for an item with a shortcut a tab and the hint "Alt+Ctrl+letter".
#pragma once

#include "core/menus.h"

// Owned texts (release with JStrFree).
char* JMenuItemLabel(const JMenuItem* item);
char* JMenuTitleLabel(const JMenu* menu);
