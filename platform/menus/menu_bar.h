// The main window's menu bar redraw mark, kept by the menus and honoured by
// the event loop once per pass.
#pragma once

// Marks the main window's menu bar for redraw.
void JMarkMenuBarChanged();

// Redraws the main window's menu bar if it was marked, and clears the mark.
void JRedrawMenuBarIfMarked();
