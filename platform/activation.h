// The framework's own active window, the keyboard focus, and whether the
// application is active (ordinary child windows are never activated by the
// platform, so the framework decides which of them is in front).
#pragma once

#include <cstdint>

// Makes the front window the active one, sending deactivation and
// activation to the windows concerned.
void JUpdateActivation();

// While the application is active, gives the keyboard focus to the modal
// window, or to the main window when there is none.
void JRestoreFocus();

// 1 while the application is active.
std::uint8_t JApplicationActive();

// Listeners called with their user data and the new state (1 active, 0
// inactive), in the order they were added.
using JAppActiveListener = void (*)(void* userData, std::uint8_t active);
void JAddAppActiveListener(JAppActiveListener function, void* userData);
void JRemoveAppActiveListener(JAppActiveListener function, void* userData);
// Records the state and notifies the listeners (the activate-app message).
void JSetApplicationActive(std::uint8_t active);
