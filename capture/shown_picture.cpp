// What the written frames show, in the output's own values (indices, or
// the colours themselves): a frame whose changes vanished in the reduction
// or lie only under the border shows nothing new and is not written.
#include <cstring>

#include "capture/capture_internal.h"
#include "gif/pixel_words.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

#ifdef __SSE2__
// Sixteen indices as the word loop below takes eight; the columns from `x`
// on, up to the last whole sixteen. Returns where it stopped.
int UpdateShownSixteens(const std::uint8_t* out, std::uint8_t* shown, int x, int width, bool transparency,
                        std::uint8_t transparent, bool& differs) {
    const __m128i clear = _mm_set1_epi8(static_cast<char>(transparent));
    __m128i allStale = _mm_set1_epi8(-1);
    for (; x + 16 <= width; x += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown + x));
        __m128i stale = _mm_cmpeq_epi8(v, was); // nothing new where shown already, or transparent
        if (transparency) stale = _mm_or_si128(stale, _mm_cmpeq_epi8(v, clear));
        const __m128i now = _mm_or_si128(_mm_and_si128(stale, was), _mm_andnot_si128(stale, v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(shown + x), now);
        allStale = _mm_and_si128(allStale, stale);
    }
    if (_mm_movemask_epi8(allStale) != 0xFFFF) differs = true;
    return x;
}
#endif

// The indices eight at a time and without a branch: the bytes that show
// something new (they differ from what is shown and are not transparent)
// replace what is shown.
bool UpdateShownIndices(bool transparency) {
    CaptureState& cs = captureState;
    const ChangedRect& rect = cs.changedRect;
    const int left = rect.left - cs.origin.x, top = rect.top - cs.origin.y;
    const std::uint64_t clearWord = kEach * cs.transparentIndex;
    std::uint64_t differs = 0;
    bool differsSixteens = false;
    for (int y = top; y < top + rect.height; ++y) {
        const std::uint8_t* out = cs.outputFrame + std::size_t(y) * cs.width + left;
        std::uint8_t* shown = cs.shownFrame + std::size_t(y) * cs.recordWidth + left;
        int x = 0;
#ifdef __SSE2__
        x = UpdateShownSixteens(out, shown, x, rect.width, transparency, cs.transparentIndex, differsSixteens);
#endif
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
    return differs != 0 || differsSixteens;
}

} // namespace

bool UpdateShownPicture(bool transparency) {
    CaptureState& cs = captureState;
    if (cs.exact) return UpdateShown(cs.outputColours, cs.shownColours, transparency, kUnchangedColour);
    return UpdateShownIndices(transparency);
}
