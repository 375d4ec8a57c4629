// JTranslateKey: platform keys into the framework's key events, with the
// special-key table for keys that produce no plain character.
#include <windows.h>

#include <array>

#include "platform/input/input_routing.h"
#include "platform/input/modifier_keys.h"

namespace {

constexpr std::array<std::uint8_t, 256> kSpecialKeys = [] {
    std::array<std::uint8_t, 256> table{};
    table[VK_BACK] = kKeyBackspace;
    table[VK_TAB] = kKeyTab;
    table[VK_RETURN] = kKeyReturn;
    table[VK_ESCAPE] = kKeyEscape;
    table[VK_LEFT] = kKeyLeft;
    table[VK_UP] = kKeyUp;
    table[VK_RIGHT] = kKeyRight;
    table[VK_DOWN] = kKeyDown;
    table[VK_DELETE] = kKeyDelete;
    return table;
}();

// The characters the key gives with the keyboard state less `cleared`.
int Translate(std::uint32_t keyNumber, std::uint32_t scanCode, std::initializer_list<int> cleared, WORD* result) {
    BYTE state[256];
    GetKeyboardState(state);
    for (int key : cleared) state[key] = 0;
    *result = 0;
    return ToAscii(keyNumber, scanCode, state, result, 0);
}

// A dead key waits for the next key to make a character with it. Asking
// for its character would use up that wait, and the next key would come
// out bare: it gives none here.
bool DeadKey(std::uint32_t keyNumber) { return (MapVirtualKeyA(keyNumber, MAPVK_VK_TO_CHAR) & 0x80000000u) != 0; }

} // namespace

int JTranslateKey(std::uint32_t keyNumber, std::uint32_t keyData, JKeyEvent events[2]) {
    std::uint8_t special = keyNumber < 256 ? kSpecialKeys[keyNumber] : 0;
    if (DeadKey(keyNumber)) {
        events[0] = {special, special, JModifierKeys()};
        return special ? 1 : 0;
    }
    std::uint32_t scanCode = (keyData >> 16) & 0xFF;
    WORD first, second;
    int count = Translate(keyNumber, scanCode, {VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU},
                          &first);
    Translate(keyNumber, scanCode,
              {VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU, VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
              &second);
    std::uint16_t modifiers = JModifierKeys();
    if (count == 1) {
        events[0] = {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second), modifiers};
        if (special) events[0].character = events[0].plainCharacter = special;
        return 1;
    }
    if (count == 2) { // a dead key followed by a character
        events[0] = {LOBYTE(first), LOBYTE(second), modifiers};
        events[1] = {HIBYTE(first), HIBYTE(second), modifiers};
        if (special) events[1].character = events[1].plainCharacter = special;
        return 2;
    }
    events[0] = {special, special, modifiers};
    return special ? 1 : 0;
}
