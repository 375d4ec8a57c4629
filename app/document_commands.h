// The File menu's commands.
#pragma once

// New, Save and Save as: the File menu's actions.
void NewCommand(void* userData);
void SaveCommand(void* userData);
void SaveAsCommand(void* userData);

// Quit: the menu action and the framework's quit handler, so the main
// window's close box runs it too.
void QuitCommand(void* userData);
