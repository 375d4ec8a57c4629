// The File menu's commands.
#pragma once

// Quit: the menu action and the framework's quit handler, so the main
// window's close box runs it too.
void QuitCommand(void* userData);
