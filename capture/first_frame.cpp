/*
 * Decodes the first grab whole into the reference and copies it to the output, so both start
 * equal, and reports whether the marker index occurs among the picture's own pixels.
 */
#include <cstring>

#include "capture/capture_internal.h"

bool ConvertFirstFrame() {
    CaptureState& cs = captureState;
    if (!GrabCaptureArea()) {
        // False also means that no marker was seen; the cleared rectangle sets a failed grab
        // apart.
        ClearChangedRect();
        return false;
    }
    SetWholeChangedRect();
    const int width = cs.width;
    const std::size_t pixels = std::size_t(width) * cs.height;
    if (cs.exact) { // no colour is the marker
        for (int y = 0; y < cs.height; ++y) DecodeGrabColours(y, cs.referenceColours + std::size_t(y) * width);
        std::memcpy(cs.outputColours, cs.referenceColours, pixels * sizeof(JColourValue));
        KeepGrabBefore();
        return false;
    }
    bool markerSeen = false;
    for (int y = 0; y < cs.height; ++y) {
        std::uint8_t* row = cs.referenceFrame + std::size_t(y) * width;
        DecodeGrabRow(y, row);
        // After the first hit the search is skipped, but the remaining rows are still decoded.
        markerSeen = markerSeen || std::memchr(row, cs.markerIndex, width) != nullptr;
    }
    std::memcpy(cs.outputFrame, cs.referenceFrame, pixels);
    // May swap the grab buffers, so it has to follow the last row's decoding.
    KeepGrabBefore();
    return markerSeen;
}
