// The control panel's option flags and choices, read where they take effect.
// Nothing is kept between runs: every start begins with these defaults.
#pragma once

#include <cstdint>

#include "capture/capture_options.h"

struct RecorderOptions {
    bool interframeTransparency = true;      // "Interframe Transparency": read every frame
    bool recordTiming = true;                // "Record Timing Info": every frame
    bool loop = true;                        // "Loop": when the animation begins
    bool overlayBorder = true;               // "Overlay Border": every frame
    bool overlayCursor = true;               // "Overlay Cursor": when the animation begins
    bool explorerCompatible = false;         // "Explorer 2.0 Compatible": every frame
    std::uint16_t framePeriodMs = 333;       // "Maximum Frame Rate:" ("3 fps"); 25 to 5000
    RecordingSize recordingSize = RecordingSize::Full; // "Recording size:", the popup's entry
    bool exactColours = false;               // "Exact Colours": when the animation begins
};

// The options in force (one per program).
extern RecorderOptions recorderOptions;

// Back to the defaults above.
void ResetRecorderOptions();

// The options CaptureFrame reads, as they stand now.
FrameOptions CurrentFrameOptions();
