// The capture area's outline on the screen: four one-pixel bands around the
// area filled with diagonal stripe patterns in not-exclusive-or, so drawing
// twice restores the screen. The stripes march one pixel every 150 ms.
#pragma once

#include <cstdint>

#include "core/geometry.h"

// How the outline reaches the screen. Installed once at start.
struct OutlinePlatform {
    void* user;
    // Inverts the pixels under the black pixels of fill pattern `pattern`
    // in each of the `count` bands (screen coordinates).
    void (*invertBands)(void* user, const JRect* bands, int count, std::int32_t pattern);
    // Every window on the screen repaints; what was drawn on it is gone.
    void (*repaintScreen)(void* user);
};

void SetOutlinePlatform(const OutlinePlatform& platform);

// The four bands of `selection` (T, L, B, R): the columns x = L and
// x = R - 1 from T to B - 1, the rows y = T and y = B - 1 from L + 1 to R - 2.
void OutlineBands(JRect selection, JRect bands[4]);

// Draws the outline where it is absent, erases it where it is present.
void ToggleAreaOutline();
// Called in pairs; the outline shows while the shows outnumber the hides.
void ShowAreaOutline();
void HideAreaOutline();
// True while the outline stands on the screen (shown, and not waiting to
// be drawn afresh after a repaint).
bool OutlineOnScreen();

// The "Refresh Screen" button: every window repaints, and the outline is
// drawn afresh 1.2 s later.
void RefreshScreen();
// After a repaint that wiped the outline: drawn afresh after eight ticks.
void RedrawOutlineLater();

// The area follows new corners (erasing and drawing the outline around the
// change), and the "Recording size:" popup's refit.
void UpdateArea();
void RefitAreaForSize();

// The patterns of the outline standing now: 75 + ((phase + i) and 7) for i
// from 4 to 7.
std::uint8_t OutlinePhase();
std::int16_t OutlineShowCount();

// Back to the start: hidden, phase 0, no tick, no platform.
void ResetAreaOutline();
