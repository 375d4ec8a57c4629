// The menus on Windows: each menu's pop-up, the main window's menu bar and
// its system menu, kept up to date while their bar is the current one.
#pragma once

// Starts the menus and installs their Windows binding (framework start).
void JStartWindowsMenus();

// Frees every bar, menu and item and takes the binding away (framework end).
void JEndWindowsMenus();
