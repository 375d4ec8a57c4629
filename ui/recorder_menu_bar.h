// The recorder's menu bar: Apple (shown in the system menu), File and, added
// by the framework, Edit.
#pragma once

struct JMenuBar;

// A new bar with the Apple and File menus and their actions.
JMenuBar* BuildMenuBar();
