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

// Where the two texts go: the panel's size and position labels.
using AreaTextsShown = void (*)(const char* sizeText, const char* positionText);
void SetAreaTextsShown(AreaTextsShown show);

// After the capture area or the recording size changed: the texts of the
// current area and size, to the panel (nothing before it is built).
void UpdateAreaTexts();
