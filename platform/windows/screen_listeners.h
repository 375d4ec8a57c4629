// Listeners told when the main window or the display changes.
#pragma once

#include <cstdint>

enum class JScreenChange : std::int16_t {
    ContentSize = 1, // the main window's content size changed
    Depth = 2, // the display's depth or colour capability changed
    Minimized = 4, // the main window was minimized or restored
    Scale = 8, // the framework's dpi changed: windows lay themselves out again
};

using JScreenListener = void (*)(JScreenChange code, void* userData);

void JAddScreenListener(JScreenListener function, void* userData);
// Removes the pair matching both.
void JRemoveScreenListener(JScreenListener function, void* userData);
// Calls every listener with `code`, last added first.
void JNotifyScreenListeners(JScreenChange code);
