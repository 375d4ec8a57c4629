// Menu commands and shortcuts as the platform delivers them.
#pragma once

#include <cstdint>

#include "platform/input/key_event.h"

// Runs the item of the current bar with that command number (a menu or
// system-menu command): text editing ends unless it is Cut, Copy or Paste,
// and a modal window hears of it first. An unknown number is ignored.
void JMenuCommand(std::uint16_t command);

enum class JShortcutResult : std::uint8_t {
    Ran, // the item's action ran
    Refused, // the item or its menu is disabled: a beep, nothing ran
    NoItem, // no item has that letter
};

// The Ctrl+Alt shortcut of the event's plain character (either case) in the
// current bar.
JShortcutResult JMenuShortcut(const JKeyEvent& event);
