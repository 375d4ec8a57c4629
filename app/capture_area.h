// The capture area: the screen rectangle the recorder films. The animation
// takes its position and size from here when it begins.
#pragma once

#include "core/geometry.h"

// The outline's rectangle: the capture area grown by one pixel on every side.
extern JRect selectionRect;
// The filmed pixels (screen coordinates, bottom and right exclusive); at
// start 440 by 330 at the screen's top-left corner.
extern JRect captureArea;

// Makes `area` the capture area, as it stands (the caller keeps it divisible
// for the reduced sizes with FitAreaToRatio), and puts the outline around it.
void SetCaptureArea(JRect area);
