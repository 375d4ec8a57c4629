// The modifier keys held now, as keyboard and mouse events carry them.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t kModifierShift = 2;
inline constexpr std::uint16_t kModifierAlt = 4;
inline constexpr std::uint16_t kModifierCtrl = 8;

// Read from the platform's key state at the time of the call, not from a
// message.
std::uint16_t JModifierKeys();
