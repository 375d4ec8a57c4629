// Calling a window's handlers by event kind. The window's port is made
// current first, except for keys.
#pragma once

#include "platform/windows/window.h"

void JCallWindowHandler(JWindow* window, JWindowEvent kind); // plain slots
void JCallMouseHandler(JWindow* window, JWindowEvent kind, std::uint16_t buttons, std::int16_t x, std::int16_t y);
void JCallMovedHandler(JWindow* window, std::int16_t x, std::int16_t y);
void JCallKeyHandler(JWindow* window, JWindowEvent kind, const JKeyEvent& event, std::int16_t x, std::int16_t y);
std::uint8_t JCallCloseQuery(JWindow* window);
void JCallScrollHandler(JWindow* window, JWindowEvent kind, std::int16_t part, std::int16_t amount);
void JCallMenuCommandHandler(JWindow* window, JMenuItem* item);
