// Shared by the capture pipeline's own files only; not part of its API.
#pragma once

#include <cstdint>
#include <iterator>

#include "capture/capture.h"

// The transparent index of the reduced sizes: not a cube colour.
constexpr std::uint8_t kReducedTransparent = 216;

// The transparent index of exact-colour frames under the global table,
// whose first 255 entries are the first frame's colours.
constexpr std::uint8_t kExactTransparent = 255;

// What each CaptureMode records, in the enum's order.
struct ModeInfo {
    std::uint8_t bits;        // bits per pixel it stands for: 2^bits colours (24: millions)
    std::uint8_t grabBits;    // bits per pixel of its grab image; 0 where no screen read exists
    std::uint8_t markerIndex; // at the start of an animation: no colour of the mode at the full size
    std::uint8_t tableBits;   // bits of its own GIF colour table
};

constexpr ModeInfo kModeInfo[] = {
    {1, 1, 2, 2},      // OneBit
    {2, 0, 4, 3},      // TwoBit: the platform has no two-bit screen read
    {4, 8, 16, 5},     // FourBit: read as 8-bit palette indices
    {8, 8, 77, 8},     // EightBit
    {24, 24, 216, 8},  // TrueColour: the colour cube
    {0, 0, 216, 8},    // NoMode
};

static_assert(std::size(kModeInfo) == static_cast<std::size_t>(CaptureMode::NoMode) + 1, "one entry per mode");

constexpr const ModeInfo& InfoOf(CaptureMode mode) { return kModeInfo[static_cast<int>(mode)]; }

// Cube index parts of an 8-bit component: 36, 6 and 1 times levelOf8, so a
// 24-bit pixel converts with three lookups and two additions.
extern std::uint8_t cubeRedPart[256];
extern std::uint8_t cubeGreenPart[256];
extern std::uint8_t cubeBluePart[256];

// The cube index of a 24-bit pixel stored blue, green, red.
inline std::uint8_t CubeIndexOfBgr(const std::uint8_t* p) {
    return static_cast<std::uint8_t>(cubeRedPart[p[2]] + cubeGreenPart[p[1]] + cubeBluePart[p[0]]);
}

// The values of frame row `y` (0 = top line of the area) of grabImage, one
// byte per pixel, by the mode's table, into `out` (captureState.width bytes).
void DecodeGrabRow(int y, std::uint8_t* out);

// Empties changedRect: the frame brings nothing new.
void ClearChangedRect();

// Makes changedRect the whole area.
void SetWholeChangedRect();

// Exact colours: frame row `y` of grabImage as colours, into `out`
// (captureState.width colours).
void DecodeGrabColours(int y, JColourValue* out);

// Exact colours and true colour: the grab just compared (all of it) becomes
// previousGrab, which the next grab is compared with byte by byte (its
// buffer takes the next grab).
void KeepGrabBefore();
