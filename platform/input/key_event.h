// A key event as windows and views receive it.
#pragma once

#include <cstdint>

// Special codes the key table gives for keys that produce no plain character.
enum JKeyCode : std::uint8_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeyLeft = 28,
    kKeyUp = 29,
    kKeyRight = 30,
    kKeyDown = 31,
    kKeyDelete = 127,
};

// Space has no special code: keys name it by its character.
inline constexpr std::uint8_t kCharSpace = 32;

struct JKeyEvent {
    std::uint8_t character; // with Shift as held, Ctrl and Alt ignored; or a special code; 0 for none
    std::uint8_t plainCharacter; // without Shift, Ctrl and Alt; for key-up events the platform key number
    std::uint16_t modifiers; // kModifierShift, kModifierAlt, kModifierCtrl
};

// Mouse button bits; they share one 16-bit value with the modifier bits.
inline constexpr std::uint16_t kButtonLeft = 16;
inline constexpr std::uint16_t kButtonRight = 64;
