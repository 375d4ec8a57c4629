// Sizes on scaled displays: the framework lays out in the display's own
// pixels, so every fixed pixel size of the design (at 96 dpi) is scaled by
// the window's dpi. Pictures are enlarged by a whole factor only, so that
// they stay crisp.
#pragma once

#include <cstdint>

// The dpi at which the design's pixel sizes hold as they are.
inline constexpr std::int16_t kBaseDpi = 96;

// `pixels` at `dpi`, rounded to the nearest pixel (halves away from zero).
std::int16_t JScaled(int pixels, std::int16_t dpi);

// A font's cell height of `pixels` at 96 dpi at `dpi`: the nearest, halves
// down. Control margins round halves up, so at 150% a control keeps within
// half a pixel of 1.5 times its 96-dpi height and a column of them does not
// grow by half a pixel a row.
std::int16_t JScaledFontSize(int pixels, std::int16_t dpi);

// The whole factor pictures are enlarged by at `dpi`: the nearest one
// (halves up), at least 1.
std::int16_t JPictureFactor(std::int16_t dpi);

// How many pixels wide a line of the design's one pixel is at `dpi`: the
// picture factor, so that outlines and crosses stay whole and crisp.
std::int16_t JLineWidth(std::int16_t dpi);
