// The platform seam of kintavo-encode: the C heap, a tick the tool sets
// before each frame, the built-in strings, a true-colour display and a
// "screen" that is the current PPM frame, read from its input by the grab.
#pragma once

#include <cstdint>
#include <string>

struct FrameSource;

struct EncodeScreen {
    int width = 0, height = 0;             // of the frame
    FrameSource* source = nullptr;         // whose current frame the grab reads
    std::string problem;                   // why the last grab could not read it; empty when it could
    std::uint32_t tick = 0;                // milliseconds, as the pipeline reads it
};

// Installs the seam over `screen`, which must outlive every use of the seam.
void InstallEncodeSeam(EncodeScreen& screen);
