// The application-handler table: how the application answers the open,
// print and quit requests of the framework.
#pragma once

struct JFileSpec;

enum class JAppSlot : int { Open = 1, Print = 2, Quit = 3 };

using JDocumentHandler = void (*)(const JFileSpec* spec, void* userData);
using JQuitHandler = void (*)(void* userData);

// Fills the Open or Print slot (a null handler empties it). Ignored for the
// Quit slot, which takes a JQuitHandler.
void JSetAppHandler(JAppSlot slot, JDocumentHandler handler, void* userData);

// Fills the Quit slot (a null handler empties it). Ignored for other slots.
void JSetAppHandler(JAppSlot slot, JQuitHandler handler, void* userData);

// Empties every slot (framework start).
void JClearAppHandlers();

// Calls the quit handler with its user data and returns false; returns true
// when none is installed, meaning the caller may close in the default way.
bool JCallQuitHandler();
