// GIF variable-length-code LZW compression into the animation stream.
// One encoder for the program; not re-entrant.
#pragma once

#include <cstdint>

#include "gif/pixel_window.h"

struct AnimationStream;

// Allocates the encoder's tables once; later calls do nothing.
void LzwAllocate();

// Compresses `pixelCount` (at least 1) pixels of `window`, row by row, and
// appends the image's data sub-blocks to `stream`. Writes neither the minimum
// code size byte (2 to 8) nor the block terminator. Needs LzwAllocate first.
void LzwEncode(AnimationStream& stream, std::uint8_t minCodeSize, std::uint32_t pixelCount,
               const PixelWindow& window);
