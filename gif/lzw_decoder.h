// Reading GIF LZW data back: the lossless size pass decodes the frames the
// recorder wrote. The data is the image's sub-blocks joined, without the
// minimum code size byte.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes a decode may write past the last pixel: strings are copied 16 at a time.
constexpr std::size_t kLzwDecodeSlack = 16;

// Adds to `counts` the single-pixel codes of each pixel value in the data
// [p, end): every pixel value the image shows is among them (a longer
// string is made of pixels put out before), and how often a value is
// written alone follows how often it is shown.
void CountLzwColours(const std::uint8_t* p, const std::uint8_t* end, int minCodeSize, std::uint32_t* counts);

// Decodes the data [p, end) into exactly `pixels` bytes of `out` (which has
// kLzwDecodeSlack bytes more), each pixel value v put out as `values[v]`.
// False when the data is not an image of that many pixels.
bool DecodeLzw(const std::uint8_t* p, const std::uint8_t* end, int minCodeSize, const std::uint8_t* values,
               std::uint8_t* out, std::size_t pixels);
