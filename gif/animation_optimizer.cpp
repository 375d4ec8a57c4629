// Two walks over the plain animation in place: the first counts the colours
// shown, the second decodes each frame onto the picture shown so far and
// writes what changes, in the fitted colours.
#include "gif/animation_optimizer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/memory.h"
#include "gif/animation_stream.h"
#include "gif/colour_frames_pass.h"
#include "gif/gif_writer.h"
#include "gif/lzw_buffer_encoder.h"
#include "gif/lzw_decoder.h"
#include "gif/pixel_words.h"
#include "gif/plain_animation.h"
#include "gif/unchanged_pixels.h"

namespace {

// The fitted table: the colours shown anywhere, the most shown first (so
// that most frames need only the low indices), and room for one index more.
struct FittedTable {
    std::uint8_t newIndex[256] = {};
    int colours = 0;
    int bits = 1;
    std::uint8_t rgb[768] = {};
};

FittedTable FitTable(const PlainScreen& screen, const std::uint32_t* shown) {
    FittedTable t;
    std::uint8_t order[256];
    for (int i = 0; i < 256; ++i) order[i] = static_cast<std::uint8_t>(i);
    std::stable_sort(order, order + 256, [&](std::uint8_t a, std::uint8_t b) { return shown[a] > shown[b]; });
    for (const std::uint8_t i : order) {
        if (!shown[i]) break;
        t.newIndex[i] = static_cast<std::uint8_t>(t.colours);
        std::memcpy(t.rgb + 3 * t.colours, &screen.table[3 * i], 3);
        ++t.colours;
    }
    while ((1 << t.bits) < std::min(t.colours + 1, 256)) ++t.bits;
    return t;
}

using namespace pixel_words;

// Puts the frame's decoded `pixels` on the picture `now`, but where they
// are `clear` (when the frame has transparency).
void Compose(const PlainFrame& f, const std::uint8_t* pixels, std::uint8_t clear, int screenWidth, std::uint8_t* now) {
    const std::uint64_t clearWord = clear * kEach;
    for (int y = 0; y < f.height; ++y) {
        const std::uint8_t* from = pixels + std::size_t(y) * f.width;
        std::uint8_t* to = now + std::size_t(f.top + y) * screenWidth + f.left;
        if (!f.transparent) {
            std::memcpy(to, from, std::size_t(f.width));
            continue;
        }
        int x = 0;
        for (; x + 8 <= f.width; x += 8) {
            const std::uint64_t v = Load8(from + x);
            const std::uint64_t keep = (NonZeroBytes(v ^ clearWord) >> 7) * 0xFF; // 0xFF where shown
            const std::uint64_t word = (v & keep) | (Load8(to + x) & ~keep);
            std::memcpy(to + x, &word, sizeof word);
        }
        for (; x < f.width; ++x) to[x] = from[x] == clear ? to[x] : from[x];
    }
}

struct Rect {
    int left, top, right, bottom; // right and bottom inclusive; right < 0 for none
};

// What the frame changes on the picture: within its own rectangle only.
Rect ChangedRect(const PlainFrame& f, const std::uint8_t* now, const std::uint8_t* shown, int screenWidth) {
    Rect r{screenWidth, 0, -1, -1};
    for (int y = f.top; y < f.top + f.height; ++y) {
        const std::uint8_t* a = now + std::size_t(y) * screenWidth;
        const std::uint8_t* b = shown + std::size_t(y) * screenWidth;
        if (std::memcmp(a + f.left, b + f.left, std::size_t(f.width)) == 0) continue;
        int x0 = f.left, x1 = f.left + f.width - 1;
        while (a[x0] == b[x0]) ++x0;
        while (a[x1] == b[x1]) --x1;
        if (r.right < 0) r.top = y;
        r.left = std::min(r.left, x0), r.right = std::max(r.right, x1);
        r.bottom = y;
    }
    return r;
}

// Everything the pass holds, given back on every way out.
struct PassBuffers {
    std::uint8_t* shown = nullptr; // the picture before the frame, in fitted indices
    std::uint8_t* now = nullptr;   // the picture with the frame
    std::uint8_t* pixels = nullptr; // the plain frame decoded
    std::uint8_t* image = nullptr; // the frame's pixels as one way writes them
    std::uint8_t* best = nullptr;  // the shortest codes of the frame so far
    std::uint8_t* trial = nullptr; // the codes being tried
    LzwBufferEncoder encoder;
    PlainWalk walk;

    bool Take(std::size_t area) {
        const std::size_t codes = LzwBufferBound(area);
        if (area + kLzwDecodeSlack > 0x7FFFFFFF || codes > 0x7FFFFFFF) return false;
        auto take = [](std::size_t bytes) { return static_cast<std::uint8_t*>(JTryAlloc(static_cast<std::int32_t>(bytes))); };
        shown = take(area), now = take(area), pixels = take(area + kLzwDecodeSlack), image = take(area);
        best = take(codes), trial = take(codes);
        return shown && now && pixels && image && best && trial && LzwBufferStart(encoder);
    }
    ~PassBuffers() {
        for (std::uint8_t* block : {shown, now, pixels, image, best, trial}) JFree(block);
        LzwBufferEnd(encoder);
        EndPlainWalk(walk);
    }
};

// The colours the walk's frames show, counted (of the global table), the
// frames, and whether any has a local table (exact colours).
OptimizeResult CountShownColours(PlainWalk& walk, const AnimationStream& plain, std::uint32_t* shown,
                                 std::uint32_t& frames, bool& anyLocal) {
    PlainScreen screen;
    if (!BeginPlainWalk(walk, plain, screen)) return OptimizeResult::Unreadable;
    bool anyFrame = false;
    for (;;) {
        PlainFrame f;
        const PlainStep step = NextPlainBlock(walk, screen, f);
        if (step == PlainStep::End) return anyFrame ? OptimizeResult::Smaller : OptimizeResult::Unreadable;
        if (step == PlainStep::Bad) return OptimizeResult::Unreadable;
        if (step == PlainStep::NoMemory) return OptimizeResult::NoMemory;
        if (step != PlainStep::Frame) continue;
        std::uint32_t counts[256] = {};
        CountLzwColours(walk.data, walk.data + walk.dataSize, f.minCodeSize, counts);
        if (f.transparent) counts[f.transparentIndex] = 0;
        for (int i = 0; i < 256; ++i) shown[i] += counts[i];
        anyFrame = true;
        anyLocal = anyLocal || f.localBits > 0;
        ++frames;
    }
}

// How a frame is written: its rectangle, code size and transparent index.
struct FramePlan {
    Rect rect;
    std::uint8_t minCodeSize;
    std::uint8_t transparent;
    bool mayBeTransparent;
    std::uint8_t opaqueCodeSize; // enough for the colours alone
};

std::uint8_t CodeSizeFor(int largest) { return static_cast<std::uint8_t>(std::max(2, static_cast<int>(std::bit_width(unsigned(largest))))); }

FramePlan PlanFrame(const Rect& r, const std::uint8_t* now, int screenWidth, const FittedTable& table, bool first,
                    const OptimizeChoices& choices) {
    FramePlan plan{r, 0, 0, false, 0};
    const int tableCodeSize = CodeSizeFor((1 << table.bits) - 1);
    if (!choices.fitEachFrame) {
        plan.transparent = static_cast<std::uint8_t>(std::min(table.colours, 255));
        plan.mayBeTransparent = !first && table.colours < 256;
        plan.minCodeSize = plan.opaqueCodeSize = static_cast<std::uint8_t>(tableCodeSize);
        return plan;
    }
    bool present[256] = {};
    const int w = r.right - r.left + 1;
    for (int y = r.top; y <= r.bottom; ++y) {
        const std::uint8_t* row = now + std::size_t(y) * screenWidth + r.left;
        int x = 0;
        // Eight at a time, a word like the one before (a flat stretch) at once.
        for (std::uint64_t last = ~Load8(row); x + 8 <= w; x += 8) {
            const std::uint64_t word = Load8(row + x);
            if (word == last) continue;
            last = word;
            for (int k = 0; k < 8; ++k) present[row[x + k]] = true;
        }
        for (; x < w; ++x) present[row[x]] = true;
    }
    int largest = 0, free = -1;
    for (int i = 0; i < 256; ++i) {
        if (present[i]) largest = i;
        else if (free < 0) free = i;
    }
    plan.opaqueCodeSize = CodeSizeFor(largest);
    plan.mayBeTransparent = !first && free >= 0;
    plan.transparent = static_cast<std::uint8_t>(std::max(free, 0));
    plan.minCodeSize = plan.mayBeTransparent ? CodeSizeFor(std::max(largest, free)) : plan.opaqueCodeSize;
    return plan;
}

// How often the value changes from one pixel to the next: what the codes follow most.
std::size_t Transitions(const std::uint8_t* p, std::size_t count) {
    std::size_t n = 0, i = 0;
    for (; i + 9 <= count; i += 8) {
        n += static_cast<std::size_t>(CountMarked(NonZeroBytes(Load8(p + i) ^ Load8(p + i + 1))));
    }
    for (; i + 1 < count; ++i) n += p[i] != p[i + 1];
    return n;
}

// All in colour is tried when the stretches wrote at least 1 pixel in
// kFewClear transparent and fewer than kMostClear in kMostClearOf.
constexpr std::size_t kFewClear = 20, kMostClear = 5, kMostClearOf = 3;

// Bytes of the image block for `codes` code bytes: sub-block lengths and terminator.
std::size_t BlockBytes(std::uint32_t codes) { return codes + (codes + 254) / 255 + 1; }

struct Encoded {
    BufferCodes codes;
    std::uint8_t minCodeSize;
    bool anyTransparent;
};

// The shortest of the encodings the choices allow, its codes in `buffers.best`.
Encoded EncodeFrame(PassBuffers& buffers, const FramePlan& plan, bool first, int screenWidth,
                    const OptimizeChoices& choices) {
    const Rect& r = plan.rect;
    const std::size_t offset = std::size_t(r.top) * screenWidth + r.left;
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    const std::size_t count = std::size_t(w) * h;
    Encoded best{{0, false}, 0, false};
    bool have = false;
    bool tryColour = true; // the stretches leave enough transparent, but not most
    std::size_t fewestChanges = SIZE_MAX;
    for (const UnchangedAs how : {UnchangedAs::ByStretch, UnchangedAs::Transparent, UnchangedAs::Colour}) {
        const bool allowed = how == UnchangedAs::ByStretch     ? choices.stretches
                             : how == UnchangedAs::Transparent ? choices.allTransparent
                                                               : choices.opaque || !have;
        const bool transparency = how != UnchangedAs::Colour && plan.mayBeTransparent;
        if (!allowed || (how != UnchangedAs::Colour && !transparency)) continue;
        if (how == UnchangedAs::Colour && !tryColour) continue;
        const std::size_t clear = WriteFramePixels(buffers.now + offset, first ? nullptr : buffers.shown + offset, w, h,
                                                   screenWidth, how, plan.transparent, buffers.image);
        const bool anyTransparent = clear > 0;
        if (how == UnchangedAs::ByStretch) {
            // All in colour differs from the stretches only where they are
            // transparent: when that is a few pixels the two come out within
            // a fraction of a percent, when it is most of the frame all in
            // colour loses clearly (measured on screen recordings); only in
            // between is it worth its encoding.
            tryColour = clear * kFewClear >= count && clear * kMostClear < count * kMostClearOf;
        }
        // A way with many more changes of value than the best so far loses:
        // not worth its encoding.
        const std::size_t changes = Transitions(buffers.image, count);
        if (have && changes > fewestChanges + fewestChanges / 8 + 64) continue;
        fewestChanges = std::min(fewestChanges, changes);
        const std::uint8_t codeSize = anyTransparent ? plan.minCodeSize : plan.opaqueCodeSize;
        const FullTable full = choices.keepFullTable ? FullTable::Keep : FullTable::Clear;
        const BufferCodes got = LzwBufferEncode(buffers.encoder, buffers.image, count, codeSize, full, buffers.trial);
        if (!have || BlockBytes(got.bytes) < BlockBytes(best.codes.bytes)) {
            best = {got, codeSize, anyTransparent};
            std::swap(buffers.best, buffers.trial);
            have = true;
        }
    }
    return best;
}

} // namespace

OptimizeResult OptimizeAnimation(const AnimationStream& plain, bool originAtZero, AnimationStream& optimized,
                                 const OptimizeChoices& choices, const OptimizeProgress& progress) {
    PassBuffers buffers;
    std::uint32_t shownCounts[256] = {};
    std::uint32_t frames = 0, framesDone = 0;
    bool anyLocal = false;
    const OptimizeResult counted = CountShownColours(buffers.walk, plain, shownCounts, frames, anyLocal);
    if (counted != OptimizeResult::Smaller) return counted;

    PlainScreen screen;
    if (!BeginPlainWalk(buffers.walk, plain, screen)) return OptimizeResult::Unreadable;
    if (anyLocal) {
        const OptimizeResult written =
            OptimizeColourFrames(buffers.walk, screen, frames, originAtZero, optimized, progress);
        if (written != OptimizeResult::Smaller) return written;
        if (AppendRefused(optimized)) return OptimizeResult::NoMemory;
        return Size(optimized) < Size(plain) ? OptimizeResult::Smaller : OptimizeResult::NotSmaller;
    }
    const FittedTable table = FitTable(screen, shownCounts);
    const int width = screen.width;
    const std::size_t area = std::size_t(width) * screen.height;
    if (!buffers.Take(area)) return OptimizeResult::NoMemory;
    std::memset(buffers.shown, 0, area);
    std::memset(buffers.now, 0, area);
    GifWriteScreen(optimized, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(screen.height), 0, 0,
                   static_cast<std::uint8_t>(table.bits), table.rgb);

    StreamSize lastDelay = 0;
    std::uint32_t pendingDelay = 0;
    bool first = true;
    for (;;) {
        PlainFrame f;
        const PlainStep step = NextPlainBlock(buffers.walk, screen, f);
        if (step == PlainStep::End) break;
        if (step == PlainStep::Bad) return OptimizeResult::Unreadable;
        if (step == PlainStep::NoMemory) return OptimizeResult::NoMemory;
        if (step == PlainStep::Extension) {
            // The looping block and the comment, as written; a comment of a
            // long name may not fit one append.
            for (std::size_t at = 0; at < buffers.walk.dataSize; at += 0xFFFF)
                Append(optimized, static_cast<std::uint16_t>(std::min<std::size_t>(buffers.walk.dataSize - at, 0xFFFF)),
                       buffers.walk.data + at);
            continue;
        }
        // Decoded straight into the fitted indices; a transparent pixel as a
        // value no fitted colour has (with 256 colours the table keeps every
        // index, and so the plain transparent index is free).
        std::uint8_t values[256];
        std::memcpy(values, table.newIndex, sizeof values);
        const std::uint8_t clear = table.colours < 256 ? static_cast<std::uint8_t>(table.colours) : f.transparentIndex;
        if (f.transparent) values[f.transparentIndex] = clear;
        if (!DecodeLzw(buffers.walk.data, buffers.walk.data + buffers.walk.dataSize, f.minCodeSize, values,
                       buffers.pixels, std::size_t(f.width) * f.height))
            return OptimizeResult::Unreadable;
        Compose(f, buffers.pixels, clear, width, buffers.now);
        if (progress.frameDone) progress.frameDone(progress.user, ++framesDone, frames);

        Rect r = first ? Rect{0, 0, width - 1, screen.height - 1} : ChangedRect(f, buffers.now, buffers.shown, width);
        if (r.right < 0) { // nothing new: the previous frame stays shown longer
            const std::uint32_t delay = std::min<std::uint32_t>(pendingDelay + f.delay, 0xFFFF);
            pendingDelay = delay;
            const std::uint8_t d[2] = {static_cast<std::uint8_t>(delay & 0xFF), static_cast<std::uint8_t>(delay >> 8)};
            PatchAt(optimized, lastDelay, d, 2);
            continue;
        }
        if (!choices.cutRectangles) r = {f.left, f.top, f.left + f.width - 1, f.top + f.height - 1};
        if (originAtZero) r.left = r.top = 0;
        const FramePlan plan = PlanFrame(r, buffers.now, width, table, first, choices);
        const Encoded e = EncodeFrame(buffers, plan, first, width, choices);
        lastDelay = GifWriteGraphicControl(optimized, e.anyTransparent ? 1 : 0, f.delay, plan.transparent);
        pendingDelay = f.delay;
        GifWriteCodedImage(optimized, static_cast<std::uint16_t>(r.left), static_cast<std::uint16_t>(r.top),
                           static_cast<std::uint16_t>(r.right - r.left + 1), static_cast<std::uint16_t>(r.bottom - r.top + 1),
                           e.minCodeSize, buffers.best, e.codes.bytes);
        for (int y = r.top; y <= r.bottom; ++y) {
            const std::size_t at = std::size_t(y) * width + r.left;
            std::memcpy(buffers.shown + at, buffers.now + at, std::size_t(r.right - r.left + 1));
        }
        first = false;
    }
    if (AppendRefused(optimized)) return OptimizeResult::NoMemory;
    return Size(optimized) < Size(plain) ? OptimizeResult::Smaller : OptimizeResult::NotSmaller;
}
