// Median-cut quantisation for a picture with more colours than a GIF table
// holds (Heckbert's method on a histogram of 5 bits per component), and the
// nearest-colour lookup that maps its pixels to the palette. There is no
// dithering: its noise would defeat the frame differencing and the LZW runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gif/colour_map.h"

// A rectangle of colours inside a larger buffer, read in place.
struct ColourWindow {
    const JColourValue* topLeft;
    int width, height;
    std::ptrdiff_t stride; // colours from one row's start to the next
};

// The quantiser's working memory, made once (about 1.5 MB) and reused.
struct MedianCut;

MedianCut* NewMedianCut();
// NewMedianCut for a caller that can do without: null when the heap cannot give it.
MedianCut* TryNewMedianCut();
void FreeMedianCut(MedianCut* cut); // null does nothing

// A palette of at most `maxColours` (1 to 255) for the colours of `window`
// (kUnchangedColour pixels left out), written as red, green, blue triples
// into `rgb`; returns how many. Each box of the histogram is cut at its
// median along its longest side, the box whose pixels lie furthest from
// their mean (the greatest squared error) first, and its colour is the mean
// of its pixels. The palette is also what NearestColour searches from now on.
int MedianCutPalette(MedianCut& cut, const ColourWindow& window, int maxColours, std::uint8_t* rgb);

// The index of the palette colour nearest to `colour` (least squared
// distance over red, green and blue; the lowest index on a tie). Found by
// a search outward from the palette's colours of the nearest green, then
// kept in a small cache.
int NearestColour(MedianCut& cut, JColourValue colour);
