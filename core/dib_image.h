// A framework record: an image buffer in the platform's device-independent
// row layout. The platform seam reads the screen into it at the capture
// mode's depth.
#pragma once

#include <cstdint>

struct JDibImage {
    std::int16_t width;     // pixels per row
    std::int16_t height;    // rows
    std::uint16_t rowUnits; // bytes per row; 32-bit words per row for a 1-bit image
    std::uint8_t* pixels;   // `height` rows, bottom line of the picture first
    std::uint8_t bitsPerPixel; // 1, 8 or 24: the layout above (width alone cannot tell 8 from 24 at width 1)
};

// Bytes per row of `image` (its rowUnits, times 4 for a 1-bit image).
std::uint32_t JDibRowBytes(const JDibImage& image);

// A width by height image of 1, 8 or 24 bits per pixel, pixels zeroed:
// 1-bit rows are (width + 31) / 32 words, 8-bit rows the width rounded up to
// 4 bytes, 24-bit rows 3 * width rounded up to 4 bytes. Null for another depth.
JDibImage* JNewDibImage(std::int16_t width, std::int16_t height, int bitsPerPixel);

// Releases the pixels, then the record. Null does nothing.
void JFreeDibImage(JDibImage* image);
