// The capture area: the screen rectangle the recorder films, chosen by two
// corner pixels and kept divisible for the reduced recording sizes. The
// animation takes its position and size from here when it begins.
#pragma once

#include "core/geometry.h"

// The outline's rectangle: the capture area grown by one pixel on every side.
extern JRect selectionRect;
// The filmed pixels (screen coordinates, bottom and right exclusive); at
// start 440 by 330 at the screen's top-left corner.
extern JRect captureArea;
// The two pixels the user chose; both belong to the area.
extern JPoint firstCorner, secondCorner;

// Makes `area` the capture area, as it stands (the caller keeps it divisible
// for the reduced sizes with FitAreaToRatio), and puts the outline around it.
void SetCaptureArea(JRect area);

// The corners at start: (0, 0) and (439, 329) on the newer shell, else
// (0, 0) and (459, 344).
JPoint DefaultSecondCorner(bool newShell);

// The screen's size, which limits the ratio rule's growth.
void SetAreaScreenSize(std::int16_t width, std::int16_t height);

// Whether `area` lies wholly on the screen of that size.
bool AreaOnScreen(JRect area);

// The area spanning the corners, both included, with its outline one pixel
// outside; then the ratio rule of the recording size.
void AreaFromCorners();
// The ratio rule: at 25% and 44% each axis grows (or shrinks) until its
// length divides by the size's denominator, within a pixel of the screen.
void ApplyAreaRatio();
