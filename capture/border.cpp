/*
 * Overwrites the outermost pixels of the recorded picture in place, as colour values for exact
 * animations and as table indices otherwise.
 */
#include <algorithm>

#include "capture/capture_internal.h"

namespace {

template <class T>
void DrawBorder(T* frame, T colour) {
    const CaptureState& cs = captureState;
    const int w = cs.recordWidth, h = cs.recordHeight;
    // With a height of 0, the bottom row would start before the buffer.
    if (w <= 0 || h <= 0) return;
    // Rows stay a full area width apart even when the recorded picture is reduced.
    const std::size_t stride = cs.width;
    std::fill_n(frame, w, colour);
    std::fill_n(frame + (h - 1) * stride, w, colour);
    for (int y = 0; y < h; ++y) {
        frame[y * stride] = colour;
        frame[y * stride + w - 1] = colour;
    }
}

} // namespace

void DrawBorderOverlay(bool useTransparent) {
    CaptureState& cs = captureState;
    if (cs.exact) { // black, the darkest colour
        DrawBorder(cs.outputColours, useTransparent ? kUnchangedColour : JColourValue{0});
        return;
    }
    DrawBorder(cs.outputFrame, useTransparent ? cs.transparentIndex : cs.borderIndex);
}
