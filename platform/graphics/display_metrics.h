// What the framework knows about the display: depth, colour capability and
// the size of a pixel.
#pragma once

#include <cstdint>

struct JDisplayMetrics {
    std::int16_t depth; // planes × bits; 4 for 16 colours; 1 without colour
    std::uint8_t colour; // more than two colours, or more than one bit
    double pixelWidth, pixelHeight; // hundredths of a millimetre
};

// Reads the display; when depth or colour flag changed (always the first
// time) stores them and tells the screen listeners (code 2). True then.
bool JUpdateDisplayMetrics();

// The metrics last read (zero before the first JUpdateDisplayMetrics).
const JDisplayMetrics& JTheDisplayMetrics();
