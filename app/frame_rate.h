// The "Maximum Frame Rate:" popup: its entries and the period each sets.
#pragma once

#include <cstdint>

#include "resources/resource_names.h"

struct FrameRate {
    Text text;              // the entry
    std::uint16_t periodMs; // time from the start of one frame to the next
};

// In popup order, from "5 spf" to "40 fps".
inline constexpr FrameRate kFrameRates[12] = {
    {Text::Rate5Spf, 5000}, {Text::Rate4Spf, 4000}, {Text::Rate3Spf, 3000}, {Text::Rate2Spf, 2000},
    {Text::Rate1Fps, 1000}, {Text::Rate2Fps, 500},  {Text::Rate3Fps, 333},  {Text::Rate4Fps, 250},
    {Text::Rate5Fps, 200},  {Text::Rate10Fps, 100}, {Text::Rate20Fps, 50},  {Text::Rate40Fps, 25},
};

// The entry the panel selects when it is built: "3 fps".
inline constexpr int kDefaultFrameRate = 6;

// The popup's action: the recorder's frame period becomes the entry's.
// An index outside the table changes nothing.
void SetFramePeriod(int index);
