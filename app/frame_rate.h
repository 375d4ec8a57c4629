// The "Maximum Frame Rate:" popup: its entries and the period each sets.
#pragma once

#include <cstdint>

struct FrameRate {
    std::uint16_t text;     // application text of the entry
    std::uint16_t periodMs; // time from the start of one frame to the next
};

// In popup order, from "5 spf" to "40 fps".
inline constexpr FrameRate kFrameRates[12] = {
    {81, 5000}, {80, 4000}, {79, 3000}, {78, 2000}, {77, 1000}, {34, 500},
    {35, 333},  {36, 250},  {37, 200},  {38, 100},  {39, 50},   {33, 25},
};

// The entry the panel selects when it is built: "3 fps".
inline constexpr int kDefaultFrameRate = 6;

// The popup's action: the recorder's frame period becomes the entry's.
// An index outside the table changes nothing.
void SetFramePeriod(int index);
