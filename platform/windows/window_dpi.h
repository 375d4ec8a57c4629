// The dpi the framework lays every window out at: the main window's at
// start, then that of the display a framework window last moved onto (the
// drawing states' fonts are shared by all windows, so there is one dpi).
// Fonts, metrics and spacings follow it; captured pixels and screen
// coordinates do not (the program is per-monitor dpi aware, so they are the
// display's own pixels at every scale).
#pragma once

#include <cstdint>

#include "core/platform_handles.h"

// The platform window's dpi: the system's per-window answer where it has
// one, else the display's logical pixels per inch.
std::int16_t JPlatformWindowDpi(JWindowHandle window);

// Makes `dpi` the framework's: the desktop records it, every drawing state
// takes the system font at the size for it, and the screen listeners hear
// JScreenChange::Scale. Nothing happens when it is the dpi already.
void JSetFrameworkDpi(std::int16_t dpi);

// The framework's dpi (96 before framework start), a design size at it,
// and the whole factor pictures are enlarged by.
std::int16_t JFrameworkDpi();
std::int16_t JFrameworkScaled(int pixels);
std::int16_t JFrameworkPictureFactor();
