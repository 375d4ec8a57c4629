// JModifierKeys reads the key state of the moment.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/input/modifier_keys.h"

namespace {

// Puts made-up key states into this thread's keyboard table and compares the flags that
// JModifierKeys returns, including combinations and keys that are not modifiers. The state found
// at the start is put back at the end.
struct HeldKeys {
    std::initializer_list<int> keys;
    std::uint16_t expected;
};

TEST(ModifierKeys, ReportsTheHeldModifiers) {
    BYTE saved[256];
    ASSERT_TRUE(GetKeyboardState(saved));
    const HeldKeys cases[] = {
        {{}, 0},
        {{VK_SHIFT}, kModifierShift},
        {{VK_MENU}, kModifierAlt},
        {{VK_CONTROL}, kModifierCtrl},
        {{VK_SHIFT, VK_CONTROL}, kModifierShift | kModifierCtrl},
        {{VK_SHIFT, VK_MENU, VK_CONTROL}, kModifierShift | kModifierAlt | kModifierCtrl},
        {{'A', VK_CAPITAL}, 0},
    };
    for (const HeldKeys& c : cases) {
        BYTE state[256] = {};
        // The top bit means held; the low bit, a toggle such as Caps Lock being on, stays clear.
        for (int key : c.keys) state[key] = 0x80;
        ASSERT_TRUE(SetKeyboardState(state));
        EXPECT_EQ(JModifierKeys(), c.expected);
    }
    SetKeyboardState(saved);
}

} // namespace
