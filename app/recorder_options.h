// The control panel's option flags and choices, read where they take effect.
// Nothing is kept between runs: every start begins with these defaults.
#pragma once

#include <cstdint>

#include "capture/capture_options.h"

struct RecorderOptions {
    std::uint8_t interframeTransparency = 1; // "Interframe Transparency": read every frame
    std::uint8_t recordTiming = 1;           // "Record Timing Info": every frame
    std::uint8_t loop = 1;                   // "Loop": when the animation begins
    std::uint8_t overlayBorder = 1;          // "Overlay Border": every frame
    std::uint8_t overlayCursor = 1;          // "Overlay Cursor": when the animation begins
    std::uint8_t explorerCompatible = 0;     // "Explorer 2.0 Compatible": every frame
    std::uint16_t framePeriodMs = 333;       // "Maximum Frame Rate:" ("3 fps"); 25 to 5000
    RecordingSize recordingSize = RecordingSize::Full; // "Recording size:", the popup's entry
};

// The options in force (one per program).
extern RecorderOptions recorderOptions;

// Back to the defaults above.
void ResetRecorderOptions();

// The options CaptureFrame reads, as they stand now.
FrameOptions CurrentFrameOptions();
