#include <algorithm>

#include "capture/capture_internal.h"

namespace {

std::uint8_t CubeIndex(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return static_cast<std::uint8_t>(36 * red + 6 * green + blue);
}

// Average of four cube indices: each lane byte sums four levels (0 to 20).
// Adding 2 to every lane before the division takes the nearest level, as
// the 44% path does; truncating would darken every reduced recording.
std::uint8_t CubeAverage4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    const std::uint32_t sum = cubeLanes[a] + cubeLanes[b] + cubeLanes[c] + cubeLanes[d] + 0x020202u;
    return CubeIndex(sum >> 18, (sum >> 10) & 15, (sum >> 2) & 15);
}

// Average of four native colours, component by component, to the cube.
std::uint8_t NativeAverage4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    const std::uint8_t* t = captureState.nativeColourTable;
    auto component = [&](int k) {
        return levelOf8[(t[3 * a + k] + t[3 * b + k] + t[3 * c + k] + t[3 * d + k]) / 4];
    };
    return CubeIndex(component(0), component(1), component(2));
}

// A lane word whose bytes hold weighted level sums of nine (0 to 45).
std::uint8_t NinthsToCube(std::uint32_t sum) {
    return CubeIndex(levelOfNinths[(sum >> 16) & 0xFF], levelOfNinths[(sum >> 8) & 0xFF], levelOfNinths[sum & 0xFF]);
}

// Cube or palette indices. Samples of the marker are unchanged pixels only
// in a frame written with transparency. Without it every sample is a real
// colour, the 8-bit marker index included, so no block may turn into the
// transparent index.
template <bool kTrueColour>
struct IndexSamples {
    using Pixel = std::uint8_t;
    using Lane = std::uint32_t;
    static constexpr Pixel kTransparent = kReducedTransparent;
    Pixel* frame;
    const Pixel* reference;
    const std::uint32_t* lanes; // 44%: cubeLanes or nativeLanes
    std::uint8_t marker;
    bool markers;

    bool IsMarker(Pixel v) const { return markers && v == marker; }
    Pixel Average4(Pixel a, Pixel b, Pixel c, Pixel d) const {
        return kTrueColour ? CubeAverage4(a, b, c, d) : NativeAverage4(a, b, c, d);
    }
    Lane LaneOf(Pixel v) const { return lanes[v]; }
    Pixel FromNinths(Lane sum) const { return NinthsToCube(sum); }
};

// A colour's components in 16-bit lanes, so that nine weighted colours add
// up without carries between them.
constexpr std::uint64_t kLaneOnes = 0x0000000100010001ull;
inline std::uint64_t Spread(JColourValue c) {
    return (std::uint64_t(c >> 16) << 32) | (std::uint64_t((c >> 8) & 0xFF) << 16) | (c & 0xFF);
}
inline JColourValue Gather(std::uint64_t sum, std::uint32_t divisor) {
    const auto lane = [&](int shift) { return JColourValue((sum >> shift) & 0xFFFF) / divisor; };
    return (lane(32) << 16) | (lane(16) << 8) | lane(0);
}

// Exact colours, averaged on their 8-bit components to the nearest value.
struct ColourSamples {
    using Pixel = JColourValue;
    using Lane = std::uint64_t;
    static constexpr Pixel kTransparent = kUnchangedColour;
    Pixel* frame;
    const Pixel* reference;

    static bool IsMarker(Pixel v) { return v == kUnchangedColour; }
    static Pixel Average4(Pixel a, Pixel b, Pixel c, Pixel d) {
        return Gather(Spread(a) + Spread(b) + Spread(c) + Spread(d) + 2 * kLaneOnes, 4);
    }
    static Lane LaneOf(Pixel v) { return Spread(v); }
    static Pixel FromNinths(Lane sum) { return Gather(sum + 4 * kLaneOnes, 9); }
};

template <class S>
void Reduce25(int left, int top, int right, int bottom, const S& samples) {
    const int width = captureState.width;
    for (int sy = top; sy < bottom; sy += 2) {
        const auto* s0 = samples.frame + std::size_t(sy) * width;
        const auto* s1 = s0 + width;
        const auto* r0 = samples.reference + std::size_t(sy) * width;
        const auto* r1 = r0 + width;
        auto* out = samples.frame + std::size_t(sy / 2) * width;
        for (int sx = left; sx < right; sx += 2) {
            auto a = s0[sx], b = s0[sx + 1], c = s1[sx], d = s1[sx + 1];
            if (samples.IsMarker(a) && samples.IsMarker(b) && samples.IsMarker(c) && samples.IsMarker(d)) {
                out[sx / 2] = S::kTransparent;
                continue;
            }
            if (samples.IsMarker(a)) a = r0[sx];
            if (samples.IsMarker(b)) b = r0[sx + 1];
            if (samples.IsMarker(c)) c = r1[sx];
            if (samples.IsMarker(d)) d = r1[sx + 1];
            out[sx / 2] = samples.Average4(a, b, c, d);
        }
    }
}

template <class S>
void Reduce44(int left, int top, int right, int bottom, const S& samples) {
    const int width = captureState.width;
    for (int sy = top; sy < bottom; sy += 3) {
        const typename S::Pixel* s[3];
        const typename S::Pixel* r[3];
        for (int k = 0; k < 3; ++k) {
            s[k] = samples.frame + std::size_t(sy + k) * width;
            r[k] = samples.reference + std::size_t(sy + k) * width;
        }
        auto* out0 = samples.frame + std::size_t(sy / 3 * 2) * width;
        auto* out1 = out0 + width;
        for (int sx = left; sx < right; sx += 3) {
            // a b c / d e f / g h i; all nine are read before any output is
            // written, as the outputs may land on this block's own samples.
            bool m[9];
            typename S::Lane l[9];
            for (int k = 0; k < 9; ++k) {
                const auto v = s[k / 3][sx + k % 3];
                m[k] = samples.IsMarker(v);
                l[k] = samples.LaneOf(m[k] ? r[k / 3][sx + k % 3] : v);
            }
            auto output = [&](int corner, int side1, int side2) {
                if (m[corner] && m[side1] && m[side2] && m[4]) return S::kTransparent;
                return samples.FromNinths(4 * l[corner] + 2 * l[side1] + 2 * l[side2] + l[4]);
            };
            const int ox = sx / 3 * 2;
            const auto topLeft = output(0, 1, 3), topRight = output(2, 1, 5);
            const auto bottomLeft = output(6, 3, 7), bottomRight = output(8, 5, 7);
            out0[ox] = topLeft;
            out0[ox + 1] = topRight;
            out1[ox] = bottomLeft;
            out1[ox + 1] = bottomRight;
        }
    }
}

template <class S>
void ReduceBlocks(int left, int top, int right, int bottom, int denominator, const S& samples) {
    if (denominator == 2) Reduce25(left, top, right, bottom, samples);
    else Reduce44(left, top, right, bottom, samples);
}

} // namespace

void ScaleChangedArea() {
    CaptureState& cs = captureState;
    if (!IsReduced(cs.recordingSize)) return;
    const SizeRatio ratio = RatioOf(cs.recordingSize);
    const int numerator = ratio.numerator, denominator = ratio.denominator;
    if (cs.changedRect.width <= 0 || cs.changedRect.height <= 0) {
        ClearChangedRect();
        return;
    }
    int left = cs.changedRect.left - cs.origin.x, top = cs.changedRect.top - cs.origin.y;
    int right = cs.changedRect.right - cs.origin.x, bottom = cs.changedRect.bottom - cs.origin.y;
    left = left / denominator * denominator;
    top = top / denominator * denominator;
    right = (right + denominator - 1) / denominator * denominator;
    bottom = (bottom + denominator - 1) / denominator * denominator;
    // Only whole blocks inside the area: an area the ratio rule did not fit
    // loses its last partial block (it lies outside the recorded size too).
    right = std::min(right, cs.width / denominator * denominator);
    bottom = std::min(bottom, cs.height / denominator * denominator);
    if (right <= left || bottom <= top) {
        ClearChangedRect();
        return;
    }

    const bool markers = cs.transparency != 0;
    if (cs.exact)
        ReduceBlocks(left, top, right, bottom, denominator, ColourSamples{cs.outputColours, cs.referenceColours});
    else if (cs.mode == CaptureMode::TrueColour)
        ReduceBlocks(left, top, right, bottom, denominator,
                     IndexSamples<true>{cs.outputFrame, cs.referenceFrame, cubeLanes, cs.markerIndex, markers});
    else
        ReduceBlocks(left, top, right, bottom, denominator,
                     IndexSamples<false>{cs.outputFrame, cs.referenceFrame, cs.nativeLanes, cs.markerIndex, markers});

    const int outLeft = left * numerator / denominator + cs.origin.x;
    const int outTop = top * numerator / denominator + cs.origin.y;
    const int outRight = right * numerator / denominator + cs.origin.x;
    const int outBottom = bottom * numerator / denominator + cs.origin.y;
    cs.changedRect = {static_cast<std::int16_t>(outLeft),           static_cast<std::int16_t>(outTop),
                      static_cast<std::int16_t>(outRight),          static_cast<std::int16_t>(outBottom),
                      static_cast<std::int16_t>(outRight - outLeft), static_cast<std::int16_t>(outBottom - outTop)};
}

void FitAreaToRatio(std::int16_t& lo, std::int16_t& hi, std::int16_t minimum, std::int16_t maximum,
                    std::int16_t denominator) {
    if (denominator <= 1) return;
    int r = (hi - lo) % denominator;
    if (r < 0) r += denominator;
    if (r == 0) return;
    while (lo > minimum || hi < maximum) {
        if (lo > minimum) {
            --lo;
            if (++r == denominator) return;
        }
        if (hi < maximum) {
            ++hi;
            if (++r == denominator) return;
        }
    }
    // Neither edge can grow: shrink, alternately at the low and the high edge.
    for (bool low = true; r > 0; low = !low, --r) {
        if (low) ++lo;
        else --hi;
    }
}
