/*
 * Paints the outermost pixels of the recorded picture in outputFrame with a single colour index.
 */
#include <cstring>

#include "capture/capture_internal.h"

void DrawBorderOverlay(bool useTransparent) {
    CaptureState& cs = captureState;
    const std::uint8_t colour = useTransparent ? cs.transparentIndex : cs.borderIndex;
    const int w = cs.recordWidth, h = cs.recordHeight;
    if (w <= 0 || h <= 0) return;
    // Rows stay cs.width bytes apart even when a reduced picture fills only recordWidth of them.
    const std::size_t stride = cs.width;
    std::memset(cs.outputFrame, colour, w);
    std::memset(cs.outputFrame + (h - 1) * stride, colour, w);
    for (int y = 0; y < h; ++y) {
        cs.outputFrame[y * stride] = colour;
        cs.outputFrame[y * stride + w - 1] = colour;
    }
}
