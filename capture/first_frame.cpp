/*
 * Fills the reference and output frames from one fresh grab. Each row is decoded into the
 * reference and searched for the marker index; the finished picture is then copied to the output
 * and the whole area is set as changed.
 */
#include <cstring>

#include "capture/capture_internal.h"

bool ConvertFirstFrame() {
    CaptureState& cs = captureState;
    if (!GrabCaptureArea()) {
        ClearChangedRect();
        return false;
    }
    bool markerSeen = false;
    const int width = cs.width;
    for (int y = 0; y < cs.height; ++y) {
        std::uint8_t* row = cs.referenceFrame + std::size_t(y) * width;
        DecodeGrabRow(y, row);
        // Once the marker is found the search is skipped, but the remaining rows are still
        // decoded.
        markerSeen = markerSeen || std::memchr(row, cs.markerIndex, width) != nullptr;
    }
    std::memcpy(cs.outputFrame, cs.referenceFrame, std::size_t(width) * cs.height);
    cs.changedRect = {cs.origin.x,
                      cs.origin.y,
                      static_cast<std::int16_t>(cs.origin.x + cs.width),
                      static_cast<std::int16_t>(cs.origin.y + cs.height),
                      cs.width,
                      cs.height};
    return markerSeen;
}
