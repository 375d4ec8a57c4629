// The framework window record. Holds what the event loop and the window
// procedures need so far; handlers, views and controls join it with them.
#pragma once

#include <cstdint>

#include "platform/handles.h"

// Fixed when the window is created, except closing.
enum JWindowFlags : std::uint32_t {
    kWindowResizable = 0x002,
    kWindowFillBackground = 0x008,
    kWindowPopup = 0x010,
    kWindowModal = 0x020,
    kWindowPopupAlt = 0x040,
    kWindowClosing = 0x100,
    kWindowNoMinimize = 0x200,
    kWindowFreePlacement = 0x800,
};

struct JWindow {
    std::int16_t kind = 1; // the desktop has 3
    std::uint8_t marker = 1;
    std::uint32_t flags = 0; // JWindowFlags
    JWindowHandle handle = nullptr; // set when the platform window is bound
};
