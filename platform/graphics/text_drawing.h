// Text on the current port, from the baseline point, in the current state's
// font and colours; and measuring it.
#pragma once

#include <cstdint>

struct JExtent {
    std::int16_t left, right, ascent, descent, advance;
};

// Outline fonts draw the outline form: the foreground at the eight points
// around (x, y), then the background at (x, y).
void JDrawText(std::int16_t x, std::int16_t y, const char* text);
// In the system's disabled-text colour, or greyed by the platform when the
// system has none.
void JDrawDimmedText(std::int16_t x, std::int16_t y, const char* text);

// Left 0, right and advance the platform's width, ascent and descent from the
// font; outline fonts are one pixel wider on the left and 2 × characters − 1
// on the right.
JExtent JTextExtent(const char* text);

// The byte index of the character nearest to a pixel offset (a UTF-8
// character counts whole): 0 for offsets at or below 0, the text's length
// past its end.
std::int16_t JCharAtOffset(const char* text, std::int16_t offset);
