// Reading the rows of an offscreen bitmap into a JDibImage at the image's
// own depth: 1-bit black and white, 8-bit system-palette indices, 24-bit
// blue, green, red.
#pragma once

#include <windows.h>

#include "core/dib_image.h"

// The bitmap a read takes its rows from: not selected into any context
// (a selected bitmap cannot be read), of the given size. `palette`, for the
// 8-bit read on a palette display, holds the system palette's entries in
// order, so the values read are system-palette indices.
struct JDibSource {
    HBITMAP bitmap;
    int width, height;
    HPALETTE palette;
};

// Reads `lineCount` rows of `source`, the first `firstBitmapRow` counted
// from the top, into `image` from row `firstImageRow` (counted in memory,
// where row 0 is the bottom line). Does nothing and returns false unless
// the widths agree and both row ranges lie inside their pictures.
bool JReadDibRows(JDibImage& image, int firstImageRow, const JDibSource& source, int firstBitmapRow, int lineCount);
