/*
 * Tests a key's down bit; the table must keep the order of JAsyncKey.
 */
#include "platform/input/async_keys.h"

#include <windows.h>

namespace {

constexpr int kVirtualKeys[] = {VK_SPACE, VK_MENU, VK_CONTROL, VK_SHIFT};

} // namespace

bool JAsyncKeyDown(JAsyncKey key) {
    return (GetAsyncKeyState(kVirtualKeys[static_cast<int>(key)]) & 0x8000) != 0;
}
