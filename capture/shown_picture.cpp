// What the written frames show, in the output's own values (indices, or
// the colours themselves): a frame whose changes vanished in the reduction
// or lie only under the border shows nothing new and is not written.
#include <cstring>

#include "capture/capture_internal.h"
#include "gif/pixel_words.h"

namespace {

using namespace pixel_words;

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

// The indices eight at a time and without a branch: the bytes that show
// something new (they differ from what is shown and are not transparent)
// replace what is shown.
bool UpdateShownIndices(bool transparency) {
    CaptureState& cs = captureState;
    const ChangedRect& rect = cs.changedRect;
    const int left = rect.left - cs.origin.x, top = rect.top - cs.origin.y;
    const std::uint64_t clearWord = kEach * cs.transparentIndex;
    std::uint64_t differs = 0;
    for (int y = top; y < top + rect.height; ++y) {
        const std::uint8_t* out = cs.outputFrame + std::size_t(y) * cs.width + left;
        std::uint8_t* shown = cs.shownFrame + std::size_t(y) * cs.recordWidth + left;
        int x = 0;
        for (; x + 8 <= rect.width; x += 8) {
            const std::uint64_t v = Load8(out + x), was = Load8(shown + x);
            std::uint64_t fresh = ByteMask(NonZeroBytes(v ^ was));
            if (transparency) fresh &= ByteMask(NonZeroBytes(v ^ clearWord));
            const std::uint64_t now = (was & ~fresh) | (v & fresh);
            std::memcpy(shown + x, &now, sizeof now);
            differs |= fresh;
        }
        for (; x < rect.width; ++x) {
            const std::uint8_t v = out[x];
            if (shown[x] == v || (transparency && v == cs.transparentIndex)) continue;
            shown[x] = v;
            differs = 1;
        }
    }
    return differs != 0;
}

} // namespace

bool UpdateShownPicture(bool transparency) {
    CaptureState& cs = captureState;
    if (cs.exact) return UpdateShown(cs.outputColours, cs.shownColours, transparency, kUnchangedColour);
    return UpdateShownIndices(transparency);
}
