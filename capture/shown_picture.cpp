// What the written frames show, in the output's own indices: a frame whose
// changes vanished in the reduction or lie only under the border shows
// nothing new and is not written.
#include "capture/capture_internal.h"

bool UpdateShownPicture(bool transparency) {
    CaptureState& cs = captureState;
    const ChangedRect& rect = cs.changedRect;
    const int left = rect.left - cs.origin.x, top = rect.top - cs.origin.y;
    const std::uint8_t transparent = cs.transparentIndex;
    bool differs = false;
    for (int y = top; y < top + rect.height; ++y) {
        const std::uint8_t* out = cs.outputFrame + std::size_t(y) * cs.width + left;
        std::uint8_t* shown = cs.shownFrame + std::size_t(y) * cs.recordWidth + left;
        for (int x = 0; x < rect.width; ++x) {
            const std::uint8_t v = out[x];
            if (shown[x] == v || (transparency && v == transparent)) continue;
            shown[x] = v;
            differs = true;
        }
    }
    return differs;
}
