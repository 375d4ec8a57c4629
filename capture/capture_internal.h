// Shared by the capture pipeline's own files only; not part of its API.
#pragma once

#include <cstdint>

#include "capture/capture.h"

// The application texts (AppText numbers) the pipeline formats.
constexpr std::uint16_t kTextUnsupportedDepth = 21; // "Kintavo does not support recording at ..."
constexpr std::uint16_t kTextCreatedBy = 24;        // "Created by %s%, using Kintavo v1.20."
constexpr std::uint16_t kTextDifferingDepths = 83;  // "Kintavo animations cannot contain frames ..."
constexpr std::uint16_t kTextThousandsOf = 84;      // "thousands of"
constexpr std::uint16_t kTextMillionsOf = 85;       // "millions of"

// Cube index parts of an 8-bit component: 36, 6 and 1 times levelOf8, so a
// 24-bit pixel converts with three lookups and two additions.
extern std::uint8_t cubeRedPart[256];
extern std::uint8_t cubeGreenPart[256];
extern std::uint8_t cubeBluePart[256];

// The values of frame row `y` (0 = top line of the area) of grabImage, one
// byte per pixel, by the mode's table, into `out` (captureState.width bytes).
void DecodeGrabRow(int y, std::uint8_t* out);

// The frame row buffer DecodeGrabRow fills for the comparison walks.
std::uint8_t* GrabRowBuffer();

// Empties changedRect: the frame brings nothing new.
void ClearChangedRect();
