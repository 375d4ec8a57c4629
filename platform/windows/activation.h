// The framework's own active window, the keyboard focus, and whether the
// application is active (ordinary child windows are never activated by the
// platform, so the framework decides which of them is in front).
#pragma once

#include <cstdint>

// Makes the front window the active one, sending deactivation and
// activation to the windows concerned.
void JUpdateActivation();

// While the application is active, gives the keyboard focus to the modal
// window; without one to the native control holding the active window's
// keyboard focus, or else to the main window.
void JRestoreFocus();

// True while the application is active.
bool JApplicationActive();

// Listeners called with their user data and the new state, in the order
// they were added.
using JAppActiveListener = void (*)(void* userData, bool active);
void JAddAppActiveListener(JAppActiveListener function, void* userData);
void JRemoveAppActiveListener(JAppActiveListener function, void* userData);
// Records the state and notifies the listeners (the activate-app message).
void JSetApplicationActive(bool active);
