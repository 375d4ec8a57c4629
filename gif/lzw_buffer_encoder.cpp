// Greedy LZW into a buffer. The decoder's own code-width rule is followed
// step by step, so the codes are read back exactly as they were written;
// runs of one value go by their longest string without a search per pixel.
#include "gif/lzw_buffer_encoder.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"
#include "gif/pixel_words.h"

namespace {

constexpr int kMaxWidth = 12;
constexpr std::uint32_t kCodeLimit = 1u << kMaxWidth;
// The dictionary is a table of children: the code of a string followed by
// pixel v is at [string << minCodeSize | v], 0 when that string is not in
// the table (no string's code is 0). A code's row is emptied when the code
// is given out, so a fresh table costs only the single-pixel rows.
// A full table kept is judged by the bits a pixel it costs over windows of
// this many pixels, and given up when a window costs this much more than the
// first (measured on screen recordings: cleared sooner, text and windows
// that come back cost more than the fresh table saves).
constexpr std::size_t kWatchWindow = 16384;
constexpr double kStaleRate = 1.6;
constexpr std::size_t kChildren = std::size_t(kCodeLimit) << 8;
constexpr std::uint32_t kNotFound = 0;

// Code output with the decoder's width: one bit wider once the decoder's
// next code reaches 2^width, which it reaches one code after the encoder.
struct CodeOutput {
    std::uint8_t* out;
    std::uint64_t bits = 0;
    int count = 0;
    int width = 0;
    std::uint32_t decoderNext = 0; // the code the decoder gives its next string
    bool decoderHasPrevious = false;

    void Put(std::uint32_t code) {
        bits |= std::uint64_t(code) << count;
        count += width;
        while (count >= 8) {
            *out++ = static_cast<std::uint8_t>(bits);
            bits >>= 8;
            count -= 8;
        }
    }
    // A code other than clear and end, as the decoder counts it.
    void PutString(std::uint32_t code) {
        Put(code);
        if (decoderHasPrevious && decoderNext < kCodeLimit) {
            ++decoderNext;
            if (decoderNext == (1u << width) && width < kMaxWidth) ++width;
        }
        decoderHasPrevious = true;
    }
    // At the width in force: the first width at the start, up to 12 bits later.
    void PutClear(std::uint32_t clearCode, int minCodeSize) {
        if (width == 0) width = minCodeSize + 1;
        Put(clearCode);
        width = minCodeSize + 1;
        decoderNext = clearCode + 2;
        decoderHasPrevious = false;
    }
    void Finish() {
        if (count > 0) *out++ = static_cast<std::uint8_t>(bits);
        bits = 0;
        count = 0;
    }
};

struct Dictionary {
    std::uint16_t* children;
    int bits; // the minimum code size: pixels are below 2^bits
    std::uint32_t firstFree;
    std::uint32_t next = 0; // the code the next string gets
    // The longest run of each value the table holds: its code and length.
    // A run enters only after the run one shorter, so every shorter one is there.
    std::uint16_t runCode[256] = {};
    std::uint16_t runLength[256] = {};

    void Restart() {
        std::memset(children, 0, (std::size_t(firstFree) << bits) * sizeof *children);
        next = firstFree;
        for (std::uint32_t v = 0; v < (1u << bits); ++v) runCode[v] = static_cast<std::uint16_t>(v), runLength[v] = 1;
    }
    std::uint32_t Find(std::uint32_t prefix, std::uint32_t pixel) const { return children[prefix << bits | pixel]; }
    bool Full() const { return next == kCodeLimit; }
    void Add(std::uint32_t prefix, std::uint32_t pixel) {
        children[prefix << bits | pixel] = static_cast<std::uint16_t>(next);
        std::memset(children + (std::size_t(next) << bits), 0, (std::size_t(1) << bits) * sizeof *children);
        if (prefix == runCode[pixel]) {
            runCode[pixel] = static_cast<std::uint16_t>(next);
            ++runLength[pixel];
        }
        ++next;
    }
};

} // namespace

bool LzwBufferStart(LzwBufferEncoder& encoder) {
    encoder.children = static_cast<std::uint16_t*>(JTryAlloc(static_cast<std::int32_t>(kChildren * sizeof(std::uint16_t))));
    return encoder.children != nullptr;
}

void LzwBufferEnd(LzwBufferEncoder& encoder) {
    JFree(encoder.children);
    encoder = LzwBufferEncoder{};
}

BufferCodes LzwBufferEncode(LzwBufferEncoder& encoder, const std::uint8_t* pixels, std::size_t count,
                            std::uint8_t minCodeSize, FullTable fullTable, std::uint8_t* out) {
    const std::uint8_t* const begin = out;
    const std::uint32_t clearCode = 1u << minCodeSize;
    CodeOutput codes{out};
    Dictionary d{encoder.children, minCodeSize, clearCode + 2};
    d.Restart();
    codes.PutClear(clearCode, minCodeSize);
    BufferCodes result{0, false};

    const std::uint8_t* p = pixels;
    const std::uint8_t* const end = pixels + count;
    // A kept table is watched window by window: once a window costs clearly
    // more bits a pixel than the first after the table filled, the picture
    // has moved on from what the table holds, and it starts afresh.
    bool watching = false;
    std::size_t windowStart = 0, windowBits = 0;
    double reference = 0;
    std::uint32_t prefix = *p++;
    while (p != end) {
        const std::uint32_t c = *p;
        // At the start of a run: its longest string at once, when the run is that long.
        if (prefix == c && d.runLength[c] > 2) {
            // Looked at only as far as the longest run reaches.
            const std::size_t reach = std::min<std::size_t>(d.runLength[c] - 1, std::size_t(end - p));
            if (pixel_words::SameAhead(p, p + reach, c) == d.runLength[c] - 1u) {
                prefix = d.runCode[c];
                p += d.runLength[c] - 1;
                if (p == end) break;
            }
        }
        const std::uint32_t code = d.Find(prefix, *p);
        if (code != kNotFound) {
            prefix = code;
            ++p;
            continue;
        }
        codes.PutString(prefix);
        if (!d.Full()) {
            d.Add(prefix, *p);
        } else {
            result.tableFilled = true;
            bool clear = fullTable == FullTable::Clear;
            if (fullTable == FullTable::Keep) {
                const std::size_t at = std::size_t(p - pixels);
                const std::size_t bitsNow = std::size_t(codes.out - begin) * 8 + std::size_t(codes.count);
                if (!watching) {
                    watching = true, windowStart = at, windowBits = bitsNow, reference = 0;
                } else if (at - windowStart >= kWatchWindow) {
                    const double rate = double(bitsNow - windowBits) / double(at - windowStart);
                    if (reference == 0) reference = rate;
                    else if (rate > reference * kStaleRate) clear = true;
                    windowStart = at, windowBits = bitsNow;
                }
            }
            if (clear) {
                codes.PutClear(clearCode, minCodeSize);
                d.Restart();
                watching = false;
            }
        }
        prefix = *p++;
    }
    codes.PutString(prefix);
    codes.Put(clearCode + 1);
    codes.Finish();
    result.bytes = static_cast<std::uint32_t>(codes.out - begin);
    return result;
}
