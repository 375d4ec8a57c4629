// Each frame's rectangle is cut to the pixels that change what is shown; an
// unchanged pixel inside it is written as its colour when it continues a
// run of that colour, else as transparent, so a frame holds no colour its
// plain frame did not and keeps every colour exactly. The global table is
// the first picture's colours, fitted; a frame whose colours are not all in
// it takes a local table of its own.
#include "gif/colour_frames_pass.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"
#include "gif/animation_stream.h"
#include "gif/frame_palette.h"
#include "gif/gif_writer.h"
#include "gif/lzw_decoder.h"

namespace {

// Everything the pass holds, given back on every way out.
struct ColourBuffers {
    JColourValue* shown = nullptr; // the picture before the frame
    JColourValue* now = nullptr;   // the picture with the frame
    JColourValue* rect = nullptr;  // the frame's rectangle as written, kUnchangedColour where transparent
    std::uint8_t* pixels = nullptr; // the plain frame decoded
    std::uint8_t* image = nullptr;  // the rectangle's indices
    FramePalette* palette = nullptr;

    bool Take(std::size_t area) {
        if (area > 0x7FFFFFFF / sizeof(JColourValue) - kLzwDecodeSlack) return false;
        auto take = [](std::size_t bytes) { return JTryAlloc(static_cast<std::int32_t>(bytes)); };
        shown = static_cast<JColourValue*>(take(area * sizeof(JColourValue)));
        now = static_cast<JColourValue*>(take(area * sizeof(JColourValue)));
        rect = static_cast<JColourValue*>(take(area * sizeof(JColourValue)));
        pixels = static_cast<std::uint8_t*>(take(area + kLzwDecodeSlack));
        image = static_cast<std::uint8_t*>(take(area));
        palette = TryNewFramePalette();
        return shown && now && rect && pixels && image && palette;
    }
    ~ColourBuffers() {
        for (void* block : {static_cast<void*>(shown), static_cast<void*>(now), static_cast<void*>(rect),
                            static_cast<void*>(pixels), static_cast<void*>(image)})
            JFree(block);
        FreeFramePalette(palette);
    }
};

JColourValue ColourAt(const std::uint8_t* table, int index) {
    return (JColourValue{table[3 * index]} << 16) | (JColourValue{table[3 * index + 1]} << 8) | table[3 * index + 2];
}

} // namespace

OptimizeResult OptimizeColourFrames(PlainWalk& walk, const PlainScreen& screen, std::uint32_t frames,
                                    bool originAtZero, AnimationStream& optimized, const OptimizeProgress& progress) {
    const int width = screen.width;
    const std::size_t area = std::size_t(width) * screen.height;
    ColourBuffers b;
    if (!b.Take(area)) return OptimizeResult::NoMemory;
    std::fill_n(b.shown, area, 0);
    std::fill_n(b.now, area, 0);
    // The looping block and the comment come before the first frame; they
    // follow the screen, which the first frame's colours decide.
    std::uint8_t* extensions = nullptr;
    std::size_t extensionBytes = 0;
    GifScreenDefaults defaults{};
    std::uint8_t globalTransparent = 0;
    StreamSize lastDelay = 0;
    std::uint32_t pendingDelay = 0, done = 0;
    bool first = true;
    OptimizeResult result = OptimizeResult::Smaller;
    for (;;) {
        PlainFrame f;
        const PlainStep step = NextPlainBlock(walk, screen, f);
        if (step == PlainStep::End) break;
        if (step == PlainStep::Bad || step == PlainStep::NoMemory) {
            result = step == PlainStep::Bad ? OptimizeResult::Unreadable : OptimizeResult::NoMemory;
            break;
        }
        if (step == PlainStep::Extension) {
            auto* grown = static_cast<std::uint8_t*>(JTryAlloc(static_cast<std::int32_t>(extensionBytes + walk.dataSize)));
            if (!grown) {
                result = OptimizeResult::NoMemory;
                break;
            }
            if (extensionBytes) std::memcpy(grown, extensions, extensionBytes);
            std::memcpy(grown + extensionBytes, walk.data, walk.dataSize);
            JFree(extensions);
            extensions = grown;
            extensionBytes += walk.dataSize;
            continue;
        }
        const std::uint8_t* table = f.localBits ? f.localTable : screen.table;
        std::uint8_t identity[256];
        for (int i = 0; i < 256; ++i) identity[i] = static_cast<std::uint8_t>(i);
        if (!DecodeLzw(walk.data, walk.data + walk.dataSize, f.minCodeSize, identity, b.pixels,
                       std::size_t(f.width) * f.height)) {
            result = OptimizeResult::Unreadable;
            break;
        }
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const std::uint8_t v = b.pixels[std::size_t(y) * f.width + x];
                if (!(f.transparent && v == f.transparentIndex))
                    b.now[std::size_t(f.top + y) * width + f.left + x] = ColourAt(table, v);
            }
        if (progress.frameDone) progress.frameDone(progress.user, ++done, frames);
        int left = width, top = screen.height, right = -1, bottom = -1;
        if (first) {
            left = top = 0, right = width - 1, bottom = screen.height - 1;
        } else {
            for (int y = f.top; y < f.top + f.height; ++y)
                for (int x = f.left; x < f.left + f.width; ++x) {
                    if (b.now[std::size_t(y) * width + x] == b.shown[std::size_t(y) * width + x]) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        }
        if (right < 0) { // nothing new: the previous frame stays shown longer
            pendingDelay = std::min<std::uint32_t>(pendingDelay + f.delay, 0xFFFF);
            const std::uint8_t d[2] = {static_cast<std::uint8_t>(pendingDelay & 0xFF),
                                       static_cast<std::uint8_t>(pendingDelay >> 8)};
            PatchAt(optimized, lastDelay, d, 2);
            continue;
        }
        if (originAtZero) left = top = 0;
        const int w = right - left + 1, h = bottom - top + 1;
        bool anyTransparent = false;
        for (int y = 0; y < h; ++y) {
            JColourValue written = kUnchangedColour;
            for (int x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(top + y) * width + left + x;
                const bool keep = !first && b.now[at] == b.shown[at] && b.now[at] != written;
                written = keep ? kUnchangedColour : b.now[at];
                b.rect[std::size_t(y) * w + x] = written;
                anyTransparent = anyTransparent || keep;
                b.shown[at] = b.now[at];
            }
        }
        const ColourWindow colours{b.rect, w, h, w};
        FrameColours chosen = IndexFrameColours(*b.palette, colours, {b.image, w}, globalTransparent);
        if (chosen.quantised) { // a plain frame never holds more than 255 colours
            result = OptimizeResult::Unreadable;
            break;
        }
        if (first) {
            AdoptFrameColours(*b.palette);
            globalTransparent = static_cast<std::uint8_t>(b.palette->tableColours);
            defaults = GifWriteScreen(optimized, static_cast<std::uint16_t>(width),
                                      static_cast<std::uint16_t>(screen.height), 0, 0, chosen.bits, b.palette->table);
            for (std::size_t at = 0; at < extensionBytes; at += 0xFFFF)
                Append(optimized, static_cast<std::uint16_t>(std::min<std::size_t>(extensionBytes - at, 0xFFFF)),
                       extensions + at);
            chosen.local = false;
        }
        lastDelay = GifWriteGraphicControl(optimized, anyTransparent ? 1 : 0, f.delay, chosen.transparentIndex);
        pendingDelay = f.delay;
        GifWriteImage(optimized, defaults, static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                      static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), 0, chosen.local, chosen.bits,
                      b.palette->table, {b.image, static_cast<std::uint16_t>(w), 0});
        first = false;
    }
    JFree(extensions);
    return result;
}
