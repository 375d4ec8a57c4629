// Key combinations registered with the window system: each press comes as
// one event however short it is, and the key it ends in does not reach the
// focused window. On Windows they come whichever program has the focus;
// under Wine only while a window of the program has the X keyboard focus.
#pragma once

#include <cstdint>

using JHotKeyFunction = void (*)(void* userData);

// Registers `character` (a key with that plain character, such as ' ')
// held with `modifiers` (kModifierCtrl, kModifierShift, kModifierAlt);
// `function` gets `userData` at each press, except while a modal window or
// dialog holds the program. False when the system refuses (another program
// holds the combination) or the table of four is full.
bool JRegisterHotKey(std::uint16_t modifiers, char character, JHotKeyFunction function, void* userData);

// The main window's procedure hands the system's hot-key number over.
void JHotKeyPressed(int number);
