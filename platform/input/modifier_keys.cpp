#include "platform/input/modifier_keys.h"

#include <windows.h>

namespace {

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

} // namespace

std::uint16_t JModifierKeys() {
    std::uint16_t keys = 0;
    if (Held(VK_SHIFT)) keys |= kModifierShift;
    if (Held(VK_MENU)) keys |= kModifierAlt;
    if (Held(VK_CONTROL)) keys |= kModifierCtrl;
    return keys;
}
