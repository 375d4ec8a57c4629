#include <cstring>

#include "capture/capture_internal.h"

namespace {

// Bounding box of changed pixels in frame coordinates, inclusive.
struct ChangeBox {
    int left, top, right, bottom;
};

// One walk over the frame in raster order (step 2 of the comparison). Returns
// false at a changed pixel that equals the marker while transparency is on,
// with its position in `stop` (frame offset); true when the frame is done.
bool WalkFrame(bool transparency, ChangeBox& box, std::size_t& stop) {
    CaptureState& cs = captureState;
    const int width = cs.width;
    const std::uint8_t marker = cs.markerIndex;
    std::uint8_t* values = cs.grabRow;
    int previous = -1; // the value written just before; the first pixel has none
    for (int y = 0; y < cs.height; ++y) {
        DecodeGrabRow(y, values);
        std::uint8_t* reference = cs.referenceFrame + std::size_t(y) * width;
        std::uint8_t* output = cs.outputFrame + std::size_t(y) * width;
        if (std::memcmp(values, reference, width) == 0) {
            // An unchanged row after a marker stays marker throughout.
            if (!transparency) {
                std::memcpy(output, values, width);
                if (width) previous = values[width - 1];
                continue;
            }
            if (previous == marker) {
                std::memset(output, marker, width);
                continue;
            }
        }
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = values[x];
            if (v == reference[x]) {
                output[x] = (!transparency || previous == v) ? v : marker;
            } else {
                if (transparency && v == marker) {
                    stop = std::size_t(y) * width + x;
                    return false;
                }
                reference[x] = v;
                output[x] = v;
                if (x < box.left) box.left = x;
                if (x > box.right) box.right = x;
                if (y < box.top) box.top = y;
                if (y > box.bottom) box.bottom = y;
            }
            previous = output[x];
        }
    }
    return true;
}

} // namespace

bool FindFreeIndex() {
    CaptureState& cs = captureState;
    bool used[256] = {};
    std::uint8_t* values = cs.grabRow;
    for (int y = 0; y < cs.height; ++y) {
        DecodeGrabRow(y, values);
        for (int x = 0; x < cs.width; ++x) used[values[x]] = true;
    }
    for (int i = 0; i < 256; ++i) {
        if (used[i]) continue;
        cs.markerIndex = static_cast<std::uint8_t>(i);
        if (!IsReduced(cs.recordingSize)) cs.transparentIndex = cs.markerIndex;
        return true;
    }
    return false;
}

bool DifferenceFrame(bool transparency, bool explorerCompatible) {
    CaptureState& cs = captureState;
    if (!GrabCaptureArea()) {
        ClearChangedRect();
        return false;
    }
    ChangeBox box{cs.width, cs.height, -1, -1};
    bool turnedOff = false, collided = false;
    std::size_t stop = 0;
    while (!WalkFrame(transparency, box, stop)) {
        const std::uint8_t oldMarker = cs.markerIndex;
        if (!collided && FindFreeIndex()) {
            // The abandoned walk already stored the new colours as reference:
            // make every walked pixel not written as the marker count as
            // changed again in the new walk.
            for (std::size_t p = 0; p < stop; ++p)
                if (cs.outputFrame[p] != oldMarker) cs.referenceFrame[p] = oldMarker;
        } else {
            transparency = false;
            turnedOff = true;
        }
        collided = true;
    }
    if (explorerCompatible) box.left = box.top = 0;
    const int left = box.left + cs.origin.x, top = box.top + cs.origin.y;
    const int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    cs.changedRect = {static_cast<std::int16_t>(left),         static_cast<std::int16_t>(top),
                      static_cast<std::int16_t>(left + width), static_cast<std::int16_t>(top + height),
                      static_cast<std::int16_t>(width),        static_cast<std::int16_t>(height)};
    return turnedOff;
}
