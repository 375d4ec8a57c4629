// The platform seam of kintavo-encode: the C heap, a tick the tool sets
// before each frame, the built-in strings, a true-colour display and a
// "screen" that is the current PPM frame.
#pragma once

#include <cstdint>
#include <span>

struct EncodeScreen {
    int width = 0, height = 0;             // of the frame
    std::span<const std::uint8_t> rgb;     // the frame, red, green, blue, rows top-down
    std::uint32_t tick = 0;                // milliseconds, as the pipeline reads it
};

// Installs the seam over `screen`, which must outlive every use of the seam.
void InstallEncodeSeam(EncodeScreen& screen);
