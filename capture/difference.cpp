#include <algorithm>
#include <bit>
#include <cstring>

#include "capture/capture_internal.h"
#include "gif/pixel_words.h"

namespace {

// Bounding box of changed pixels in frame coordinates, inclusive.
struct ChangeBox {
    int left, top, right, bottom;
};

// What one walk reads and writes: a decoded grab row, the reference and the
// output frames (rows of the area's width), and the marker of an unchanged
// pixel; and the grab before this one, when the reference holds its values,
// so that a row whose grabbed bytes are unchanged needs no decoding.
template <class T>
struct WalkFrames {
    void (*decode)(int y, T* out);
    T* values;
    T* reference;
    T* output;
    T marker;
    const JDibImage* before = nullptr;
};

// Whether frame row `y` of the grab equals that of the grab `before`.
bool SameGrabRow(const JDibImage& before, int y) {
    const JDibImage& now = *captureState.grabImage;
    const std::size_t rowBytes = JDibRowBytes(now), offset = std::size_t(now.height - 1 - y) * rowBytes;
    return pixel_words::SameBytes(now.pixels + offset, before.pixels + offset, rowBytes);
}

// The output of a row found unchanged, when it needs no walk: the reference
// itself without transparency, all marker after a marker (the value written
// just before, `previous`, is updated). False after a pixel written as
// itself: the unchanged pixels that carry it on are written as themselves.
template <class T, class Previous>
bool TakeUnchangedRow(const T* reference, T* output, int width, bool transparency, T marker, Previous& previous) {
    if (!transparency) {
        std::copy_n(reference, width, output);
        if (width) previous = reference[width - 1];
        return true;
    }
    if (previous != marker) return false;
    std::fill_n(output, width, marker);
    return true;
}

// One walk over the frame in raster order, comparing each pixel with the
// reference and widening the changed box. Returns
// false at a changed pixel that equals the marker while transparency is on,
// with its position in `stop` (frame offset); true when the frame is done.
// Colours (exact) never equal their marker.
template <class T>
bool WalkFrame(const WalkFrames<T>& f, bool transparency, ChangeBox& box, std::size_t& stop) {
    const CaptureState& cs = captureState;
    const int width = cs.width;
    const T marker = f.marker;
    T* values = f.values;
    std::int64_t previous = -1; // the value written just before; the first pixel has none
    for (int y = 0; y < cs.height; ++y) {
        T* reference = f.reference + std::size_t(y) * width;
        T* output = f.output + std::size_t(y) * width;
        const bool sameBytes = f.before && SameGrabRow(*f.before, y);
        if (!sameBytes) f.decode(y, values);
        if ((sameBytes || pixel_words::SameBytes(reinterpret_cast<const std::uint8_t*>(values),
                                                 reinterpret_cast<const std::uint8_t*>(reference), width * sizeof(T))) &&
            TakeUnchangedRow(reference, output, width, transparency, marker, previous))
            continue;
        const T* now = sameBytes ? reference : values;
        for (int x = 0; x < width; ++x) {
            const T v = now[x];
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

// The true-colour walk goes a machine word of pixels at a time: eight
// pixels in 64-bit registers, four in 32-bit ones, where wider words would
// cost more than they save.
using Word = std::uintptr_t;
constexpr int kGroup = sizeof(Word);                // pixels a step
constexpr Word kEachByte = ~Word{0} / 0xFF;         // 0x01 in every byte
constexpr Word kLow7 = kEachByte * 0x7F;

Word LoadWord(const std::uint8_t* p) {
    Word v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whether the kGroup 24-bit pixels at `a` and at `b` are the same.
bool SameGroup(const std::uint8_t* a, const std::uint8_t* b) {
    return LoadWord(a) == LoadWord(b) && LoadWord(a + kGroup) == LoadWord(b + kGroup) &&
           LoadWord(a + 2 * kGroup) == LoadWord(b + 2 * kGroup);
}

// Whether the kGroup 24-bit pixels at `bgr` are one colour: their bytes
// repeat with a period of three, as three overlapping word compares show.
bool SamePixels(const std::uint8_t* bgr) {
    constexpr int kLast = 3 * kGroup - 3 - kGroup; // the last word that has a byte three on
    return LoadWord(bgr) == LoadWord(bgr + 3) && LoadWord(bgr + kGroup) == LoadWord(bgr + kGroup + 3) &&
           LoadWord(bgr + kLast) == LoadWord(bgr + kLast + 3);
}

// 0xFF in each byte of `v` that is not 0 (no carry crosses a byte).
Word NonZeroByteMask(Word v) { return (((((v & kLow7) + kLow7) | v) & ~kLow7) >> 7) * 0xFF; }

// The output of a word of pixels `now` (cube indices) with transparency on,
// where `changed` marks (0xFF) the bytes that differ from the reference and
// `previous` is the value written before them. A changed pixel is written
// as itself; an unchanged one as itself while it carries on the value just
// written, else as the marker. A pixel that carries on is one that equals
// the one before it, which was written as itself: that spreads along equal
// neighbours from each pixel written as itself, a doubling at a time.
Word TransparentOutput(Word now, Word changed, int previous, Word markers) {
    Word kept = changed | (previous == int(now & 0xFF) ? 0xFF : 0);
    Word same = ~NonZeroByteMask(now ^ (now << 8)) & ~Word{0xFF}; // equals the pixel before
    kept |= (kept << 8) & same;
    same &= same << 8;
    kept |= (kept << 16) & same;
    if constexpr (kGroup == 8) { // a third doubling, from one half to the other
        same &= same << 16;
        kept |= (kept << 4 * kGroup) & same;
    }
    return (now & kept) | (markers & ~kept);
}

// The true-colour walk: each grabbed row is converted and compared in one
// pass, a word of pixels at a time, so the unchanged stretches that make up
// most of a screen cost a word compare and a word store, and the others a
// few word operations. Where the grab before is kept, a row whose bytes are
// unchanged is only copied or marked, and pixels whose bytes are unchanged
// take the reference's indices without converting: a gradient, a picture or
// anti-aliased text costs as little as a flat stretch. The rule is the
// general walk's; a collision cannot occur (cube indices stop below the
// marker).
void WalkTrueColourFrame(bool transparency, ChangeBox& box) {
    CaptureState& cs = captureState;
    const JDibImage& image = *cs.grabImage;
    // The grab the reference holds the indices of, where it is kept.
    const JDibImage* before = cs.previousGrab;
    const std::size_t rowBytes = JDibRowBytes(image);
    const int width = cs.width;
    const std::uint8_t marker = cs.markerIndex;
    const Word markers = kEachByte * marker;
    int previous = -1; // the value written just before; the first pixel has none
    // The last flat group's first word and its indices.
    Word flatRaw = LoadWord(image.pixels), flatNow = kEachByte * CubeIndexOfBgr(image.pixels);
    for (int y = 0; y < cs.height; ++y) {
        // Row 0 in memory is the bottom line of the picture.
        const std::size_t rowOffset = std::size_t(image.height - 1 - y) * rowBytes;
        const std::uint8_t* bgr = image.pixels + rowOffset;
        const std::uint8_t* was = before ? before->pixels + rowOffset : nullptr;
        std::uint8_t* reference = cs.referenceFrame + std::size_t(y) * width;
        std::uint8_t* output = cs.outputFrame + std::size_t(y) * width;
        if (was && pixel_words::SameBytes(bgr, was, 3 * std::size_t(width)) &&
            TakeUnchangedRow(reference, output, width, transparency, marker, previous))
            continue;
        int first = width, last = -1; // changed columns of this row
        int x = 0;
        for (; x + kGroup <= width; x += kGroup, bgr += 3 * kGroup) {
            Word now;
            if (was && SameGroup(bgr, was + 3 * x)) {
                now = LoadWord(reference + x);
            } else if (SamePixels(bgr)) {
                // A flat stretch, as most of a screen is: often of the colour before.
                const Word raw = LoadWord(bgr);
                if (raw != flatRaw) flatRaw = raw, flatNow = kEachByte * CubeIndexOfBgr(bgr);
                now = flatNow;
            } else {
                // Put together in a register: byte stores read back as one
                // word would wait for the stores to drain.
                now = 0;
                for (int k = 0; k < kGroup; ++k) now |= Word{CubeIndexOfBgr(bgr + 3 * k)} << 8 * k;
            }
            const Word was = LoadWord(reference + x);
            if (now == was && (!transparency || previous == marker)) {
                std::memcpy(output + x, transparency ? &markers : &now, sizeof now);
                previous = transparency ? marker : int(now >> (8 * kGroup - 8));
                continue;
            }
            const Word changed = NonZeroByteMask(now ^ was);
            // All changed, as inside a scrolling picture, is written as it is.
            const bool allChanged = changed == ~Word{0};
            const Word out = transparency && !allChanged ? TransparentOutput(now, changed, previous, markers) : now;
            std::memcpy(reference + x, &now, sizeof now);
            std::memcpy(output + x, &out, sizeof out);
            previous = int(out >> (8 * kGroup - 8));
            if (!changed) continue;
            if (first == width) first = x + std::countr_zero(changed) / 8;
            last = x + kGroup - 1 - std::countl_zero(changed) / 8;
        }
        for (; x < width; ++x, bgr += 3) {
            const std::uint8_t v = CubeIndexOfBgr(bgr);
            if (v == reference[x]) {
                output[x] = (!transparency || previous == v) ? v : marker;
            } else {
                reference[x] = v;
                output[x] = v;
                if (first == width) first = x;
                last = x;
            }
            previous = output[x];
        }
        if (last < 0) continue;
        if (first < box.left) box.left = first;
        if (last > box.right) box.right = last;
        if (y < box.top) box.top = y;
        box.bottom = y;
    }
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
    if (cs.exact) {
        WalkFrame(WalkFrames<JColourValue>{DecodeGrabColours, cs.grabColours, cs.referenceColours, cs.outputColours,
                                           kUnchangedColour, cs.previousGrab},
                  transparency, box, stop);
        KeepGrabBefore();
    } else if (cs.mode == CaptureMode::TrueColour) {
        WalkTrueColourFrame(transparency, box);
        KeepGrabBefore();
    } else {
        // Each walk with the marker as it stands: a collision moves it.
        auto indexFrames = [&cs] {
            return WalkFrames<std::uint8_t>{DecodeGrabRow, cs.grabRow, cs.referenceFrame, cs.outputFrame, cs.markerIndex};
        };
        while (!WalkFrame(indexFrames(), transparency, box, stop)) {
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
    }
    if (explorerCompatible) box.left = box.top = 0;
    const int left = box.left + cs.origin.x, top = box.top + cs.origin.y;
    const int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    cs.changedRect = {static_cast<std::int16_t>(left),         static_cast<std::int16_t>(top),
                      static_cast<std::int16_t>(left + width), static_cast<std::int16_t>(top + height),
                      static_cast<std::int16_t>(width),        static_cast<std::int16_t>(height)};
    return turnedOff;
}
