// Hashed-table LZW compressor for GIF image data: codes of 3 to 12 bits,
// packed least significant bit first into sub-blocks of 1 to 255 bytes.
#include "gif/lzw_encoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "core/memory.h"
#include "gif/animation_stream.h"
#include "gif/pixel_words.h"

namespace {

constexpr int kHashSize = 5003;
constexpr int kMaxWidth = 12;
constexpr std::uint32_t kCodeLimit = 1u << kMaxWidth; // 4096: no code is assigned at or above it

// Scales a pixel up to spread keys over the table: 8 minus the doublings
// that take the table size past 16 bits.
constexpr int ComputeHashShift() {
    int doublings = 0;
    for (long size = kHashSize; size < 65536; size *= 2) ++doublings;
    return 8 - doublings;
}
constexpr int kHashShift = ComputeHashShift();
static_assert(kHashShift == 4);

std::int32_t* hashTable;   // key (pixel << 12 | prefix) per slot, -1 when empty
std::uint16_t* codeTable;  // the code of the key in the same slot

// The search's path through the last kTrailSize pixels: for each, the pixel
// and the code it took the prefix to, when it extended the prefix. Where a
// code was the prefix before, what followed it then may follow it again (a
// row like the one above, a word typed twice): the path is taken from there
// as far as the pixels agree, a compare a pixel instead of a table search.
// Every step it copies is a string still in the table: strings leave it
// only when it is cleared (the trail before a clear is not followed) and
// with the pair of pixel 0 after prefix 0 (a step only code 0 starts).
constexpr std::uint32_t kTrailSize = 1u << 15;
struct TrailStep {
    std::uint16_t code; // the prefix after this pixel
    std::uint8_t pixel;
    bool extended;      // false: the prefix started afresh here, or the step is not known
};
TrailStep* trail;
std::int32_t* lastReached; // per code: the pixel at which it last became the prefix, -1 for none
// Length byte, up to 255 data bytes, and room for the whole accumulator
// stored past the last data byte.
std::uint8_t packet[256 + 4];

// Code output state of one image; kept local to the call so it stays in registers.
struct CodeWriter {
    AnimationStream* stream;
    std::uint32_t accumulator;
    int bitCount;
    int initialWidth;
    int width;
    std::uint32_t largest;  // largest code the width holds (4096 at 12 bits)
    std::uint32_t nextFree; // code of the next dictionary entry
    bool clearFlag;         // a clear was emitted: the next check resets the width
    std::uint32_t fill;     // next free packet position, 1 when empty
    std::int32_t at;        // the pixel being searched for, from 0
    std::int32_t trailStart; // the first pixel of the trail that may be followed: after the last clear
    std::uint32_t trailLooks; // times the trail was looked at
    std::uint32_t trailTaken; // pixels it took the search over
};

constexpr std::uint32_t LargestFor(int width) {
    return width == kMaxWidth ? kCodeLimit : (1u << width) - 1;
}

void ClearHashTable() { std::fill_n(hashTable, kHashSize, -1); }

// Appends the packet as one sub-block when it holds any data, then empties it.
void FlushPacket(CodeWriter& w) {
    if (w.fill > 1) {
        packet[0] = static_cast<std::uint8_t>(w.fill - 1);
        Append(*w.stream, static_cast<std::uint16_t>(w.fill), packet);
    }
    w.fill = 1;
}

inline void SendByte(CodeWriter& w, std::uint8_t value) {
    packet[w.fill++] = value;
    if (w.fill == 256) FlushPacket(w);
}

// Sends the accumulator's whole bytes at once: all four are stored, the
// complete ones counted. A byte past a full packet opens the next one.
inline void SendWholeBytes(CodeWriter& w) {
    static_assert(std::endian::native == std::endian::little, "the store puts the low byte first");
    std::memcpy(packet + w.fill, &w.accumulator, sizeof w.accumulator);
    w.fill += static_cast<std::uint32_t>(w.bitCount) >> 3;
    w.accumulator >>= w.bitCount & ~7;
    w.bitCount &= 7;
    if (w.fill >= 256) [[unlikely]] {
        const std::uint8_t spill = packet[256];
        const std::uint32_t spilled = w.fill - 256;
        w.fill = 256;
        FlushPacket(w);
        packet[1] = spill;
        w.fill += spilled;
    }
}

// Places `code` at the current width, then widens (or resets after a clear)
// for the codes that follow.
inline void Emit(CodeWriter& w, std::uint32_t code) {
    w.accumulator = w.bitCount > 0 ? w.accumulator | (code << w.bitCount) : code;
    w.bitCount += w.width;
    SendWholeBytes(w);
    if (w.nextFree > w.largest || w.clearFlag) {
        if (w.clearFlag) {
            w.width = w.initialWidth;
            w.clearFlag = false;
        } else {
            ++w.width;
        }
        w.largest = LargestFor(w.width);
    }
}

// Pads the last partial byte with zero bits and writes out the last packet.
void FinishCodes(CodeWriter& w) {
    while (w.bitCount > 0) {
        SendByte(w, static_cast<std::uint8_t>(w.accumulator));
        w.accumulator >>= 8;
        w.bitCount -= 8;
    }
    w.bitCount = 0;
    FlushPacket(w);
}

// The longest run of each pixel value the table holds: the code of the
// string of `length` times that value. A string enters the table only after
// its prefix, so every shorter run is there too, and a run of pixels reaches
// its longest string without searching.
struct Runs {
    std::uint16_t code[256];
    std::uint16_t length[256];

    void Reset(std::uint32_t values) {
        for (std::uint32_t c = 0; c < values; ++c) Restart(c);
    }
    // Back to the single pixel: the pair of c left the table (or it was cleared).
    void Restart(std::uint32_t c) {
        code[c] = static_cast<std::uint16_t>(c);
        length[c] = 1;
    }
    // The longest run of c, followed by c, became `newCode`.
    void Extend(std::uint32_t c, std::uint32_t newCode) {
        code[c] = static_cast<std::uint16_t>(newCode);
        ++length[c];
    }
};

// Where the search for `key`, a string not in the table, ends: the slot it
// is put in.
int FreeSlot(std::int32_t key) {
    int slot = static_cast<int>(((key >> kMaxWidth) << kHashShift) ^ (key & (kCodeLimit - 1)));
    if (hashTable[slot] < 0) return slot;
    const int step = slot == 0 ? 1 : kHashSize - slot;
    do {
        slot -= step;
        if (slot < 0) slot += kHashSize;
    } while (hashTable[slot] > 0);
    return slot;
}

Runs runs;

// `prefix` followed by `c` is not in the table: `prefix` goes out and the
// string gets the next code in `slot`, or the table starts afresh when full.
inline void AddString(CodeWriter& w, std::uint32_t prefix, std::uint32_t c, int slot, std::int32_t key) {
    Emit(w, prefix);
    if (w.nextFree < kCodeLimit) {
        const bool takesKeyZero = hashTable[slot] == 0; // the pair of pixel 0 is lost
        if (prefix == runs.code[c]) runs.Extend(c, w.nextFree);
        if (takesKeyZero) {
            runs.Restart(0);
            lastReached[0] = -1;
        }
        codeTable[slot] = static_cast<std::uint16_t>(w.nextFree++);
        hashTable[slot] = key;
    } else {
        const std::uint32_t clearCode = 1u << (w.initialWidth - 1);
        ClearHashTable();
        runs.Reset(clearCode);
        w.trailStart = w.at; // the codes before it are gone
        w.nextFree = clearCode + 2;
        w.clearFlag = true;
        Emit(w, clearCode);
    }
}

struct RunEnd {
    CodeWriter w;
    const std::uint8_t* pixel; // the last pixel consumed
};

// A run of the value at `pixel` starts there, before `end`: goes along it
// as the search would, each step to the longest run the table holds and one
// pixel past, and returns where the search takes up again. The writer goes
// by value, so the search loop keeps its own in registers.
[[gnu::noinline]] RunEnd FollowRun(CodeWriter w, const std::uint8_t* pixel, const std::uint8_t* end) {
    const std::uint32_t c = *pixel;
    auto ahead = static_cast<std::uint32_t>(pixel_words::SameAhead(pixel + 1, end, c));
    while (ahead >= runs.length[c]) {
        const std::uint32_t taken = runs.length[c];
        const std::uint32_t top = runs.code[c];
        const std::int32_t runKey = static_cast<std::int32_t>((c << kMaxWidth) + top);
        // The trail is not written along the run: no lastReached points into
        // it, and a path from before it ends at its fresh start.
        w.at += static_cast<std::int32_t>(taken);
        AddString(w, top, c, FreeSlot(runKey), runKey);
        pixel += taken;
        ahead -= taken;
    }
    return {w, pixel};
}

// `prefix` became the prefix at `pixel` (pixel w.at), its step recorded:
// from where it was the prefix before, follows the trail as far as the
// pixels after it agree, before `end`, copying the steps. Returns the
// prefix reached; w.at and `pixel` are at the last pixel taken.
inline std::uint32_t FollowTrail(CodeWriter& w, std::uint32_t prefix, const std::uint8_t*& pixel, const std::uint8_t* end) {
    const std::int32_t before = lastReached[prefix];
    lastReached[prefix] = w.at;
    // From before the last clear, or overwritten since: nothing to follow.
    if (before < w.trailStart || static_cast<std::uint32_t>(w.at - before) >= kTrailSize) return prefix;
    // Each step read is copied to the pixel it now stands for, less than
    // kTrailSize ahead, so no copy lands on a step still to be read.
    std::int32_t from = before + 1;
    const std::uint8_t* next = pixel + 1;
    for (; next != end; ++next, ++from) {
        const TrailStep& step = trail[from & (kTrailSize - 1)];
        if (!step.extended || step.pixel != *next) break;
        trail[(from - before + w.at) & (kTrailSize - 1)] = step;
        prefix = step.code;
    }
    const auto taken = static_cast<std::int32_t>(next - pixel - 1);
    ++w.trailLooks;
    w.trailTaken += static_cast<std::uint32_t>(taken);
    pixel += taken;
    w.at += taken;
    return prefix;
}

// Whether the trail pays: it does where an image repeats itself (the rows
// of a moving picture, of a window's flat parts), and costs more than it
// saves where it does not (new text, noise). After an image where it took
// the search over fewer than kTrailPixelsPerLook pixels a look, the images
// after it go without, and every kTrailRetry-th of them tries it again.
constexpr std::uint32_t kTrailPixelsPerLook = 6;
constexpr int kTrailRetry = 16;
int imagesWithoutTrail = 0;

// The pixels of the image after its first, with the trail or without.
template <bool kFollowTrail>
std::uint32_t SearchPixels(CodeWriter& w, std::uint32_t pixelCount, const PixelWindow& window) {
    std::int32_t* const hash = hashTable;
    const std::uint16_t* const codes = codeTable;
    const std::uint8_t* row = window.topLeft;
    const std::uint32_t width = window.width;
    std::uint32_t prefix = row[0];
    if (kFollowTrail) {
        std::fill_n(lastReached, kCodeLimit, -1);
        trail[0] = {static_cast<std::uint16_t>(prefix), row[0], false};
        lastReached[prefix] = 0;
    }
    std::uint32_t column = 1; // the first pixel is taken
    std::uint32_t remaining = pixelCount - 1;
    while (remaining > 0) {
        if (column == width) {
            row += static_cast<std::ptrdiff_t>(width) + window.rowSkip;
            column = 0;
        }
        const std::uint32_t run = std::min(width - column, remaining);
        const std::uint8_t* pixel = row + column;
        const std::uint8_t* const end = pixel + run;
        column += run;
        remaining -= run;
        for (; pixel != end; ++pixel) {
            if (kFollowTrail) ++w.at;
            const std::uint32_t c = *pixel;
            const std::int32_t key = static_cast<std::int32_t>((c << kMaxWidth) + prefix);
            int slot = static_cast<int>((c << kHashShift) ^ prefix);
            bool found = hash[slot] == key;
            if (!found && hash[slot] >= 0) {
                // Secondary probe. A slot holding key 0 (pixel 0 after prefix 0) also
                // ends it and is reused: that entry is lost, which costs only compression.
                const int step = slot == 0 ? 1 : kHashSize - slot;
                do {
                    slot -= step;
                    if (slot < 0) slot += kHashSize;
                    if (hash[slot] == key) {
                        found = true;
                        break;
                    }
                } while (hash[slot] > 0);
            }
            if (found) {
                prefix = codes[slot];
                if (kFollowTrail) {
                    trail[w.at & (kTrailSize - 1)] = {static_cast<std::uint16_t>(prefix), static_cast<std::uint8_t>(c), true};
                    prefix = FollowTrail(w, prefix, pixel, end);
                }
                continue;
            }
            AddString(w, prefix, c, slot, key);
            prefix = c;
            if (kFollowTrail) trail[w.at & (kTrailSize - 1)] = {static_cast<std::uint16_t>(c), static_cast<std::uint8_t>(c), false};
            // Worth following only when the run is longer than its longest string.
            if (pixel + 1 != end && pixel[1] == c && static_cast<std::uint32_t>(end - pixel) > runs.length[c] &&
                pixel[runs.length[c]] == c) {
                const RunEnd runEnd = FollowRun(w, pixel, end);
                w = runEnd.w;
                pixel = runEnd.pixel;
                continue;
            }
            if (kFollowTrail) prefix = FollowTrail(w, prefix, pixel, end);
        }
    }
    return prefix;
}

} // namespace

void LzwAllocate() {
    if (hashTable) return;
    hashTable = static_cast<std::int32_t*>(JAlloc(kHashSize * sizeof(std::int32_t)));
    codeTable = static_cast<std::uint16_t*>(JAlloc(kHashSize * sizeof(std::uint16_t)));
    trail = static_cast<TrailStep*>(JAlloc(kTrailSize * sizeof(TrailStep)));
    lastReached = static_cast<std::int32_t*>(JAlloc(kCodeLimit * sizeof(std::int32_t)));
}

void LzwEncode(AnimationStream& stream, std::uint8_t minCodeSize, std::uint32_t pixelCount,
               const PixelWindow& window) {
    const std::uint32_t clearCode = 1u << minCodeSize;
    CodeWriter w{&stream, 0, 0, minCodeSize + 1, minCodeSize + 1, LargestFor(minCodeSize + 1), clearCode + 2, false, 1, 0, 0, 0, 0};
    ClearHashTable();
    runs.Reset(clearCode);
    Emit(w, clearCode);
    const bool followTrail = imagesWithoutTrail == 0 || imagesWithoutTrail % kTrailRetry == 0;
    const std::uint32_t prefix =
        followTrail ? SearchPixels<true>(w, pixelCount, window) : SearchPixels<false>(w, pixelCount, window);
    if (followTrail && w.trailLooks > 0)
        imagesWithoutTrail = w.trailTaken >= kTrailPixelsPerLook * w.trailLooks ? 0 : 1;
    else if (!followTrail)
        ++imagesWithoutTrail;
    Emit(w, prefix);
    Emit(w, clearCode + 1);
    FinishCodes(w);
}
