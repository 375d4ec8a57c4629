#include "tools/kintavo-encode/optimize.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gif/animation_stream.h"
#include "gif/gif_writer.h"

namespace {

bool CollectBytes(void* user, const void* bytes, std::uint32_t count) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(user);
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    out.insert(out.end(), b, b + count);
    return true;
}

int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }

// One frame of the plain animation: its control block and its image's
// indices (width * height, rows top-down).
struct PlainFrame {
    bool transparent = false;
    std::uint8_t transparentIndex = 0;
    std::uint16_t delay = 0;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

struct PlainAnimation {
    int width = 0, height = 0;
    std::vector<std::uint8_t> table; // 256 entries of red, green, blue
    std::vector<std::uint8_t> extensions; // the looping block and the comment, as written
    std::vector<PlainFrame> frames;
};

// The LZW data sub-blocks at `p` (after the minimum code size) decoded into
// `out`; returns the position after the block terminator, or null.
const std::uint8_t* DecodeImage(const std::uint8_t* p, const std::uint8_t* end, int minCodeSize,
                                std::vector<std::uint8_t>& out) {
    const int clear = 1 << minCodeSize, endCode = clear + 1;
    // Each code's string: its prefix code, last byte, first byte and length,
    // so a string is written backwards straight into `out`.
    std::vector<std::uint16_t> prefix(4096), stringLength(4096, 1);
    std::vector<std::uint8_t> suffix(4096), head(4096);
    for (int i = 0; i < clear; ++i) suffix[i] = head[i] = static_cast<std::uint8_t>(i);
    int width = minCodeSize + 1, next = clear + 2, old = -1;
    std::uint32_t bits = 0;
    int count = 0;
    std::size_t written = 0;
    bool ended = false;
    while (p < end) {
        int length = *p++;
        if (length == 0) return written == out.size() ? p : nullptr;
        if (end - p < length) return nullptr;
        for (int i = 0; i < length && !ended; ++i) {
            bits |= std::uint32_t(p[i]) << count;
            count += 8;
            while (count >= width && !ended) {
                const int code = int(bits & ((1u << width) - 1));
                bits >>= width;
                count -= width;
                if (code == clear) {
                    width = minCodeSize + 1, next = clear + 2, old = -1;
                    continue;
                }
                if (code == endCode) {
                    ended = true;
                    break;
                }
                if (old < 0 ? code >= clear : code > next) return nullptr;
                // The string of `code`; for the code not yet defined, the
                // previous string and its own first byte.
                const bool undefined = old >= 0 && code == next;
                const int c0 = undefined ? old : code;
                const std::size_t n = stringLength[c0] + (undefined ? 1 : 0);
                if (written + n > out.size()) return nullptr;
                std::uint8_t* at = out.data() + written + stringLength[c0] - 1;
                for (int c = c0; c >= clear; c = prefix[c]) *at-- = suffix[c];
                *at = static_cast<std::uint8_t>(c0 < clear ? c0 : head[c0]);
                const std::uint8_t first = head[c0];
                if (undefined) out[written + n - 1] = first;
                written += n;
                if (old >= 0 && next < 4096) {
                    prefix[next] = static_cast<std::uint16_t>(old);
                    suffix[next] = first;
                    head[next] = head[old];
                    stringLength[next] = static_cast<std::uint16_t>(stringLength[old] + 1);
                    ++next;
                    if (next == (1 << width) && width < 12) ++width;
                }
                old = code;
            }
        }
        p += length;
    }
    return nullptr;
}

bool ReadPlain(const std::vector<std::uint8_t>& bytes, PlainAnimation& gif) {
    const std::uint8_t* p = bytes.data();
    const std::uint8_t* end = p + bytes.size();
    if (bytes.size() < 13 || std::memcmp(p, "GIF89a", 6) != 0 || !(p[10] & 0x80)) return false;
    gif.width = Word(p + 6), gif.height = Word(p + 8);
    const int bits = (p[10] & 7) + 1;
    const std::size_t tableBytes = std::size_t(3) << bits;
    p += 13;
    if (std::size_t(end - p) < tableBytes) return false;
    gif.table.assign(768, 0);
    std::memcpy(gif.table.data(), p, tableBytes);
    p += tableBytes;
    PlainFrame frame;
    while (p < end) {
        if (*p == 0x21 && end - p >= 2) {
            const std::uint8_t* start = p;
            const std::uint8_t label = p[1];
            p += 2;
            if (label == 0xF9) {
                if (end - p < 6 || p[0] != 4) return false;
                frame.transparent = p[1] & 1, frame.delay = static_cast<std::uint16_t>(Word(p + 2)), frame.transparentIndex = p[4];
                p += 6;
                continue;
            }
            while (p < end && *p) p += 1 + *p; // the extension's sub-blocks
            if (p >= end) return false;
            ++p;
            gif.extensions.insert(gif.extensions.end(), start, p);
        } else if (*p == 0x2C && end - p >= 11) {
            frame.left = Word(p + 1), frame.top = Word(p + 3), frame.width = Word(p + 5), frame.height = Word(p + 7);
            if ((p[9] & 0xC0) || frame.left + frame.width > gif.width || frame.top + frame.height > gif.height) return false;
            const int minCodeSize = p[10];
            if (minCodeSize < 2 || minCodeSize > 8) return false;
            frame.pixels.assign(std::size_t(frame.width) * frame.height, 0);
            p = DecodeImage(p + 11, end, minCodeSize, frame.pixels);
            if (!p) return false;
            gif.frames.push_back(std::move(frame));
            frame = PlainFrame{};
        } else {
            return false;
        }
    }
    return !gif.frames.empty();
}

// The compact table: the colours shown anywhere, in index order, and one
// more index for transparency.
struct FittedTable {
    std::uint8_t newIndex[256] = {};
    int colours = 0;
    int bits = 1;
    std::uint8_t transparent = 0;
    std::uint8_t rgb[768] = {};
};

FittedTable FitTable(const PlainAnimation& gif) {
    bool used[256] = {};
    for (const PlainFrame& f : gif.frames)
        for (std::uint8_t v : f.pixels)
            if (!f.transparent || v != f.transparentIndex) used[v] = true;
    FittedTable t;
    for (int i = 0; i < 256; ++i) {
        if (!used[i]) continue;
        t.newIndex[i] = static_cast<std::uint8_t>(t.colours);
        std::memcpy(t.rgb + 3 * t.colours, &gif.table[3 * i], 3);
        ++t.colours;
    }
    // One index more than the colours, for transparency, unless all 256 are shown.
    t.transparent = static_cast<std::uint8_t>(std::min(t.colours, 255));
    while ((1 << t.bits) < std::min(t.colours + 1, 256)) ++t.bits;
    return t;
}

// How often the colours of an unchanged stretch must change before it is
// written transparent rather than as its colours.
constexpr int kStretchChanges = 6;
// A stretch this long is written transparent whenever its colours change at
// all: one run of the transparent index beats the runs of its colours.
constexpr int kLongStretch = 128;

} // namespace

bool OptimizeAnimation(const AnimationStream& plain, bool originAtZero, AnimationStream& optimized,
                       std::string& message) {
    std::vector<std::uint8_t> bytes;
    PlainAnimation gif;
    if (!WriteTo(plain, CollectBytes, &bytes) || !ReadPlain(bytes, gif)) {
        message = "--optimize: the animation could not be read back";
        return false;
    }
    const FittedTable table = FitTable(gif);
    const bool canBeTransparent = table.colours < 256;
    const GifScreenDefaults screen = GifWriteScreen(optimized, static_cast<std::uint16_t>(gif.width),
                                                    static_cast<std::uint16_t>(gif.height), 0, 0,
                                                    static_cast<std::uint8_t>(table.bits), table.rgb);
    if (!gif.extensions.empty()) Append(optimized, static_cast<std::uint16_t>(gif.extensions.size()), gif.extensions.data());

    const std::size_t area = std::size_t(gif.width) * gif.height;
    std::vector<std::uint8_t> shown(area, 0), now(area, 0), image(area, 0);
    StreamSize lastDelay = 0;
    std::uint32_t pendingDelay = 0;
    bool first = true;
    for (const PlainFrame& f : gif.frames) {
        // The picture this frame shows, in the compact indices.
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const std::uint8_t v = f.pixels[std::size_t(y) * f.width + x];
                if (f.transparent && v == f.transparentIndex) continue;
                now[std::size_t(f.top + y) * gif.width + f.left + x] = table.newIndex[v];
            }
        int left = gif.width, top = gif.height, right = -1, bottom = -1;
        if (first) {
            left = top = 0, right = gif.width - 1, bottom = gif.height - 1;
        } else {
            // Only the plain frame's image can change what is shown.
            for (int y = f.top; y < f.top + f.height; ++y) {
                const std::uint8_t* a = &now[std::size_t(y) * gif.width];
                const std::uint8_t* b = &shown[std::size_t(y) * gif.width];
                if (std::memcmp(a + f.left, b + f.left, f.width) == 0) continue;
                int x0 = f.left, x1 = f.left + f.width - 1;
                while (a[x0] == b[x0]) ++x0;
                while (a[x1] == b[x1]) --x1;
                left = std::min(left, x0), right = std::max(right, x1);
                top = std::min(top, y), bottom = y;
            }
        }
        if (right < 0) { // nothing new: the previous frame stays shown longer
            std::uint32_t delay = std::min<std::uint32_t>(pendingDelay + f.delay, 0xFFFF);
            pendingDelay = delay;
            const std::uint8_t d[2] = {static_cast<std::uint8_t>(delay & 0xFF), static_cast<std::uint8_t>(delay >> 8)};
            PatchAt(optimized, lastDelay, d, 2);
            continue;
        }
        if (originAtZero) left = top = 0;
        const int w = right - left + 1, h = bottom - top + 1;
        bool anyTransparent = false;
        std::uint8_t* out = image.data();
        for (int y = top; y <= bottom; ++y) {
            const std::uint8_t* row = &now[std::size_t(y) * gif.width];
            std::uint8_t* was = &shown[std::size_t(y) * gif.width];
            for (int x = left; x <= right;) {
                if (first || !canBeTransparent || row[x] != was[x]) {
                    *out++ = row[x++];
                    continue;
                }
                // A stretch of unchanged pixels: transparent when its colours
                // change often (text, pictures) or it is long, as its colours
                // when they are a few runs already.
                int end = x, changes = 0;
                while (end <= right && row[end] == was[end]) {
                    changes += end > x && row[end] != row[end - 1];
                    ++end;
                }
                const bool clear = changes >= kStretchChanges || (changes > 0 && end - x >= kLongStretch);
                anyTransparent = anyTransparent || clear;
                for (; x < end; ++x) *out++ = clear ? table.transparent : row[x];
            }
            std::memcpy(was + left, row + left, std::size_t(right - left + 1));
        }
        lastDelay = GifWriteGraphicControl(optimized, anyTransparent ? 1 : 0, f.delay, table.transparent);
        pendingDelay = f.delay;
        const PixelWindow window{image.data(), static_cast<std::uint16_t>(w), 0};
        GifWriteFrameImage(optimized, screen, static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                           static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), window);
        first = false;
    }
    if (AppendRefused(optimized)) {
        message = "--optimize: out of memory";
        return false;
    }
    return true;
}
