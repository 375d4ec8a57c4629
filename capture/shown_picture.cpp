// What the written frames show, in the output's own values (indices, or
// the colours themselves): a frame whose changes vanished in the reduction
// or lie only under the border shows nothing new and is not written.
#include "capture/capture_internal.h"

namespace {

template <class T>
bool UpdateShown(const T* output, T* shownFrame, bool transparency, T transparent) {
    const CaptureState& cs = captureState;
    const ChangedRect& rect = cs.changedRect;
    const int left = rect.left - cs.origin.x, top = rect.top - cs.origin.y;
    bool differs = false;
    for (int y = top; y < top + rect.height; ++y) {
        const T* out = output + std::size_t(y) * cs.width + left;
        T* shown = shownFrame + std::size_t(y) * cs.recordWidth + left;
        for (int x = 0; x < rect.width; ++x) {
            const T v = out[x];
            if (shown[x] == v || (transparency && v == transparent)) continue;
            shown[x] = v;
            differs = true;
        }
    }
    return differs;
}

} // namespace

bool UpdateShownPicture(bool transparency) {
    CaptureState& cs = captureState;
    if (cs.exact) return UpdateShown(cs.outputColours, cs.shownColours, transparency, kUnchangedColour);
    return UpdateShown(cs.outputFrame, cs.shownFrame, transparency, cs.transparentIndex);
}
