// Offscreen bitmaps: drawing targets (ports of kind 2) and copy sources.
// Every bitmap stands in one list; framework end frees what is left.
#pragma once

#include <cstdint>

#include "core/colour.h"
#include "core/geometry.h"
#include "core/list.h"
#include "core/platform_handles.h"

struct JBitmap {
    std::int16_t kind; // 2, a bitmap port
    std::uint8_t colour; // 0 one-bit (black and white), 1 display-compatible
    std::int16_t width, height;
    std::int16_t depth; // bits per pixel: 1, or the display's depth
    JBitmapHandle handle;
    std::int16_t colourCount; // of the colour list it was made from; 2 for one-bit
    std::int16_t depthPower; // 2 to the power of the depth
    JListNode* node;
};

// A one-bit bitmap (colour false) or one compatible with the display; null
// when the platform refuses (a size of 0 included).
JBitmap* JNewBitmap(std::int16_t width, std::int16_t height, bool colour);
JBitmap* JNewOneBitBitmap(std::int16_t width, std::int16_t height);
// The desktop port is made current first when the bitmap is.
void JFreeBitmap(JBitmap* bitmap);

// The program's bitmap resource `number` as a display-kind bitmap; null when
// there is none. The icon form adds 4000 (the alert icons 4128 to 4131).
JBitmap* JLoadBitmap(int number);
JBitmap* JLoadIconBitmap(int number);
// A resource bitmap copied into a one-bit bitmap of its size. The icon form
// adds 2000 (2128 to 2130), the picture form 6000.
JBitmap* JLoadOneBitBitmap(int number);
JBitmap* JLoadOneBitIconBitmap(int number);
JBitmap* JLoadOneBitPictureBitmap(int number);

// (0, 0, height, width) as a JRect.
JRect JBitmapBounds(const JBitmap* bitmap);

void JFreeAllBitmaps();

// A count and that many colours.
struct JColourList {
    std::int16_t count;
    const JColour* colours;
};

// Black, then white.
JColourList JTwoColourList();

// How display-compatible bitmaps are described: direct above 15 bits per
// pixel (no list), else indexed with the display's colours.
struct JDisplayColours {
    bool direct;
    std::int16_t depth;
    JColourList list; // empty when direct
};

// Computed on first use and kept.
const JDisplayColours& JDisplayColourDescription();
