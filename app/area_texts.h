// The control panel's texts for the capture area: its size (with the
// recorded size when the recording size reduces it) and its position.
#pragma once

#include "capture/capture_options.h"
#include "core/geometry.h"

// "Size: %d%x%d%" with the area's width and height, or, when the recording
// size records fewer pixels, "Size: %d%x%d% (%d%x%d%)" with the recorded
// width and height too. A temporary text.
char* AreaSizeText(JRect area, RecordingSize size);

// "Top Left: %d%,%d%" with the area's left and top on the screen. A
// temporary text.
char* AreaPositionText(JRect area);
