// Pillow as a second, independent decoder of written GIF files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every frame Pillow shows of `file`, as hexadecimal RGB rows, one string
// per frame (a failing decoder fails the test).
std::vector<std::string> PillowFrames(const std::vector<std::uint8_t>& file);

// 0xRRGGBB pixels in the same hexadecimal form.
std::string RgbHex(const std::vector<std::uint32_t>& picture);
