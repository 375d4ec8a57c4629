// A rectangle of 8-bit colour indices inside a larger frame buffer: the
// input of the LZW encoder, read in place so no changed rectangle is copied.
#pragma once

#include <cstdint>

struct PixelWindow {
    const std::uint8_t* topLeft; // the rectangle's first pixel
    std::uint16_t width;         // pixels per row of the rectangle
    std::int16_t rowSkip;        // bytes from the end of one row to the start of the next
};
