// Hot keys registered for the main window, and their presses handed on.
#include "platform/input/hot_keys.h"

#include <windows.h>

#include "platform/input/input_routing.h"
#include "platform/input/modifier_keys.h"
#include "platform/windows/desktop.h"

namespace {

constexpr int kHotKeyCount = 4;

struct HotKey {
    JHotKeyFunction function = nullptr;
    void* userData = nullptr;
};

HotKey hotKeys[kHotKeyCount];

// A held combination reports once, as the polled keys do.
UINT SystemModifiers(std::uint16_t modifiers) {
    UINT result = MOD_NOREPEAT;
    if (modifiers & kModifierCtrl) result |= MOD_CONTROL;
    if (modifiers & kModifierShift) result |= MOD_SHIFT;
    if (modifiers & kModifierAlt) result |= MOD_ALT;
    return result;
}

} // namespace

bool JRegisterHotKey(std::uint16_t modifiers, char character, JHotKeyFunction function, void* userData) {
    const JDesktop* desktop = JTheDesktop();
    const SHORT key = VkKeyScanA(character);
    if (!desktop || !function || key == -1) return false;
    for (int i = 0; i < kHotKeyCount; ++i) {
        if (hotKeys[i].function) continue;
        // Numbered from 1: the system's number is the slot's plus one.
        if (!RegisterHotKey(desktop->mainWindow, i + 1, SystemModifiers(modifiers), LOBYTE(key))) return false;
        hotKeys[i] = {function, userData};
        return true;
    }
    return false;
}

void JHotKeyPressed(int number) {
    if (number < 1 || number > kHotKeyCount || !hotKeys[number - 1].function) return;
    // A modal window or a dialog (which disables the main window) holds the
    // program: the press is dropped, as clicks on other windows are.
    const JDesktop* desktop = JTheDesktop();
    if (JModalWindow() || !desktop || !IsWindowEnabled(desktop->mainWindow)) return;
    hotKeys[number - 1].function(hotKeys[number - 1].userData);
}
