#include "tools/kintavo-encode/optimize.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gif/animation_stream.h"
#include "gif/frame_palette.h"
#include "gif/gif_writer.h"

namespace {

bool CollectBytes(void* user, const void* bytes, std::uint32_t count) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(user);
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    out.insert(out.end(), b, b + count);
    return true;
}

int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }

constexpr int kMaxCodes = 4096;
// Bytes a string copy may write past its end: it moves 16 at a time.
constexpr std::size_t kCopySlack = 16;

// One frame of the plain animation: its control block, its rectangle and
// where its LZW data (sub-blocks joined) lies in PlainAnimation::data.
struct PlainFrame {
    bool transparent = false;
    std::uint8_t transparentIndex = 0;
    std::uint16_t delay = 0;
    int left = 0, top = 0, width = 0, height = 0;
    int minCodeSize = 2;
    std::size_t dataStart = 0, dataEnd = 0;
    int localBits = 0;          // of its local colour table; 0 without one
    std::size_t localTable = 0; // where that table lies in PlainAnimation::localTables
};

struct PlainAnimation {
    int width = 0, height = 0;
    std::vector<std::uint8_t> table; // 256 entries of red, green, blue
    std::vector<std::uint8_t> extensions; // the looping block and the comment, as written
    std::vector<PlainFrame> frames;
    std::vector<std::uint8_t> data; // every frame's LZW data, in order
    std::vector<std::uint8_t> localTables; // the frames' local colour tables, 768 bytes each
    bool anyLocal = false;
    bool used[256] = {}; // the global table's colours shown anywhere (without local tables)
};

// Reads the codes of LZW data one at a time, with the decoder's width rule
// (one bit more once the next code reaches 2^width, at most 12; back to the
// first width at a clear).
struct CodeReader {
    const std::uint8_t* p;
    const std::uint8_t* end;
    int minCodeSize;
    std::uint64_t bits = 0;
    int count = 0;
    int width = 0;
    int next = 0;
    bool havePrevious = false; // a code since the last clear: the next one adds a string

    CodeReader(const std::uint8_t* from, const std::uint8_t* to, int codeSize)
        : p(from), end(to), minCodeSize(codeSize) {
        Restart();
    }
    void Restart() {
        width = minCodeSize + 1;
        next = (1 << minCodeSize) + 2;
        havePrevious = false;
    }
    // The next code, or -1 when the data ends first.
    int Read() {
        while (count < width) {
            if (p == end) return -1;
            bits |= std::uint64_t(*p++) << count;
            count += 8;
        }
        const int code = int(bits & ((1u << width) - 1));
        bits >>= width;
        count -= width;
        return code;
    }
    // After a code other than clear and end: the string it adds, if any, counted.
    void Took() {
        if (havePrevious && next < kMaxCodes) {
            ++next;
            if (next == (1 << width) && width < 12) ++width;
        }
        havePrevious = true;
    }
};

// Marks the pixel values of the image whose LZW data is [p, end): those of
// the single-pixel codes it holds, as every longer string is made of pixels
// already put out since the last clear.
void MarkColours(const std::uint8_t* p, const std::uint8_t* end, int minCodeSize, bool* colours) {
    CodeReader reader(p, end, minCodeSize);
    const int clear = 1 << minCodeSize;
    for (int code; (code = reader.Read()) >= 0;) {
        if (code == clear) {
            reader.Restart();
            continue;
        }
        if (code == clear + 1) return;
        if (code < clear) colours[code] = true;
        reader.Took();
    }
}

// Decodes the LZW data [p, end) into exactly `pixels` bytes of `out` (which
// has kCopySlack bytes more), each pixel value v put out as `values[v]`.
// Each string is a copy of earlier output: a new code's string starts where
// the previous code's output did and is one pixel longer, so only the
// single-pixel codes look their value up. False when the data is not such
// an image.
bool DecodeImage(const std::uint8_t* p, const std::uint8_t* end, int minCodeSize, const std::uint8_t* values,
                 std::uint8_t* out, std::size_t pixels) {
    std::uint32_t start[kMaxCodes];
    std::uint16_t length[kMaxCodes];
    const int clear = 1 << minCodeSize;
    CodeReader reader(p, end, minCodeSize);
    std::size_t written = 0, previousStart = 0;
    std::uint32_t previousLength = 0;
    for (int code; (code = reader.Read()) >= 0;) {
        if (code == clear) {
            reader.Restart();
            continue;
        }
        if (code == clear + 1) break;
        const int next = reader.next;
        if (reader.havePrevious ? code > next : code >= clear) return false;
        const std::size_t at = written;
        std::uint32_t n;
        if (code < clear) {
            n = 1;
            if (written + n > pixels) return false;
            out[written] = values[code];
        } else {
            // The code not yet defined: the previous string and its own first pixel.
            const bool undefined = code == next;
            const std::size_t from = undefined ? previousStart : start[code];
            const std::uint32_t copied = undefined ? previousLength : length[code];
            n = copied + (undefined ? 1 : 0);
            if (written + n > pixels) return false;
            // Forward in 16-byte steps: the source ends before `at`, and what
            // lands past the string is overwritten by the strings after it.
            for (std::uint32_t k = 0; k < copied; k += 16) {
                std::uint8_t chunk[16];
                std::memcpy(chunk, out + from + k, 16);
                std::memcpy(out + at + k, chunk, 16);
            }
            if (undefined) out[at + copied] = out[previousStart];
        }
        written += n;
        if (reader.havePrevious && next < kMaxCodes) {
            start[next] = static_cast<std::uint32_t>(previousStart);
            length[next] = static_cast<std::uint16_t>(previousLength + 1);
        }
        reader.Took();
        previousStart = at;
        previousLength = n;
    }
    return written == pixels;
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
    gif.data.reserve(bytes.size());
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
            if ((p[9] & 0x40) || frame.left + frame.width > gif.width || frame.top + frame.height > gif.height) return false;
            p += 10;
            if (p[-1] & 0x80) { // a local colour table (exact colours)
                frame.localBits = (p[-1] & 7) + 1;
                const std::size_t bytes = std::size_t(3) << frame.localBits;
                if (std::size_t(end - p) < bytes + 1) return false;
                frame.localTable = gif.localTables.size();
                gif.localTables.resize(frame.localTable + 768, 0);
                std::memcpy(&gif.localTables[frame.localTable], p, bytes);
                p += bytes;
                gif.anyLocal = true;
            }
            if (p >= end) return false;
            frame.minCodeSize = *p++;
            if (frame.minCodeSize < 2 || frame.minCodeSize > 8) return false;
            frame.dataStart = gif.data.size();
            while (p < end && *p) {
                const int length = *p++;
                if (end - p < length) return false;
                gif.data.insert(gif.data.end(), p, p + length);
                p += length;
            }
            if (p >= end) return false;
            ++p;
            frame.dataEnd = gif.data.size();
            bool colours[256] = {};
            MarkColours(gif.data.data() + frame.dataStart, gif.data.data() + frame.dataEnd, frame.minCodeSize, colours);
            if (frame.transparent) colours[frame.transparentIndex] = false;
            for (int i = 0; i < 256; ++i) gif.used[i] = gif.used[i] || colours[i];
            gif.frames.push_back(frame);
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
    FittedTable t;
    for (int i = 0; i < 256; ++i) {
        if (!gif.used[i]) continue;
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

// Eight pixels at a time: a word's bytes, and for each byte of a word the
// top bit set exactly when it is not 0 (no carry crosses a byte).
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kEach = 0x0101010101010101ull;
std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}
std::uint64_t NonZeroBytes(std::uint64_t t) { return (((t & kLow7) + kLow7) | t) & ~kLow7; }
// How many bytes NonZeroBytes marked.
int CountMarked(std::uint64_t bits) { return static_cast<int>(((bits >> 7) * kEach) >> 56); }
// The bytes before the first non-zero one (`bits` from NonZeroBytes, not 0), in memory order.
int BytesBefore(std::uint64_t bits) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the low one");
    return std::countr_zero(bits) / 8;
}

// Puts the frame's decoded `pixels` on the picture `now`, but where they
// are `transparent` (when the frame has transparency).
void Compose(const PlainFrame& f, const std::uint8_t* pixels, std::uint8_t transparent, int screenWidth,
             std::uint8_t* now) {
    const std::uint64_t clear = transparent * kEach;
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
            const std::uint64_t keep = (NonZeroBytes(v ^ clear) >> 7) * 0xFF; // 0xFF where shown
            const std::uint64_t word = (v & keep) | (Load8(to + x) & ~keep);
            std::memcpy(to + x, &word, sizeof word);
        }
        for (; x < f.width; ++x) to[x] = from[x] == transparent ? to[x] : from[x];
    }
}

// From `x` (unchanged) on, before `limit`: the end of the stretch of
// unchanged pixels (`row` equals `was`), and how often the colour changes
// within it.
int StretchEnd(const std::uint8_t* row, const std::uint8_t* was, int x, int limit, int& changes) {
    int end = x + 1, n = 0;
    for (; end + 8 <= limit; end += 8) {
        const std::uint64_t differs = NonZeroBytes(Load8(row + end) ^ Load8(was + end));
        const std::uint64_t turns = NonZeroBytes(Load8(row + end) ^ Load8(row + end - 1));
        if (differs) {
            const int same = BytesBefore(differs);
            n += CountMarked(turns & ((std::uint64_t(1) << 8 * same) - 1));
            changes = n;
            return end + same;
        }
        n += CountMarked(turns);
    }
    for (; end < limit && row[end] == was[end]; ++end) n += row[end] != row[end - 1];
    changes = n;
    return end;
}

// From `x` (changed) on, before `limit`: the end of the stretch of changed
// pixels (`row` differs from `was`).
int ChangedEnd(const std::uint8_t* row, const std::uint8_t* was, int x, int limit) {
    int end = x + 1;
    for (; end + 8 <= limit; end += 8) {
        const std::uint64_t same = ~NonZeroBytes(Load8(row + end) ^ Load8(was + end)) & ~kLow7;
        if (same) return end + BytesBefore(same);
    }
    while (end < limit && row[end] != was[end]) ++end;
    return end;
}

// One row of the frame written, from `left` to `right`: changed pixels as
// their colours, unchanged stretches as the `transparent` index when their
// colours change often (text, pictures) or they are long, as their colours
// when they are a few runs already. True when any is transparent.
bool WriteRow(const std::uint8_t* row, const std::uint8_t* was, int left, int right, bool canBeTransparent,
              std::uint8_t transparent, std::uint8_t*& out) {
    bool anyTransparent = false;
    std::uint8_t* o = out;
    for (int x = left; x <= right;) {
        const bool changed = row[x] != was[x];
        int changes = 0;
        const int end = !canBeTransparent ? right + 1 : changed ? ChangedEnd(row, was, x, right + 1)
                                                               : StretchEnd(row, was, x, right + 1, changes);
        const bool clear = !changed && (changes >= kStretchChanges || (changes > 0 && end - x >= kLongStretch));
        if (clear) {
            std::memset(o, transparent, std::size_t(end - x));
            anyTransparent = true;
        } else {
            std::memcpy(o, row + x, std::size_t(end - x));
        }
        o += end - x;
        x = end;
    }
    out = o;
    return anyTransparent;
}

// A frame that shows nothing new: the previous frame (its delay bytes at
// `offset`, `pending` hundredths so far) stays shown `delay` longer.
void HoldLonger(AnimationStream& stream, StreamSize offset, std::uint32_t& pending, std::uint16_t delay) {
    pending = std::min<std::uint32_t>(pending + delay, 0xFFFF);
    const std::uint8_t d[2] = {static_cast<std::uint8_t>(pending & 0xFF), static_cast<std::uint8_t>(pending >> 8)};
    PatchAt(stream, offset, d, 2);
}

// Frames with local colour tables (exact colours): the same index stands for
// different colours in different frames, so the pictures are composed in
// colours. Each frame's rectangle is cut to the pixels that change what is
// shown; an unchanged pixel inside it is written as its colour when it
// continues a run of that colour, else as transparent, so a frame holds no
// colour its plain frame did not and keeps every colour exactly. The global
// table is the first picture's colours, fitted; a frame whose colours are
// not all in it takes a local table of its own.
bool OptimizeColourFrames(const PlainAnimation& gif, bool originAtZero, AnimationStream& optimized,
                          std::string& message) {
    const std::size_t area = std::size_t(gif.width) * gif.height;
    std::vector<JColourValue> shown(area, 0), now(area, 0), rect(area);
    std::vector<std::uint8_t> pixels(area + kCopySlack), image(area);
    std::vector<JColourValue> colourOf(256);
    FramePalette* palette = NewFramePalette();
    GifScreenDefaults screen{};
    std::uint8_t globalTransparent = 0;
    StreamSize lastDelay = 0;
    std::uint32_t pendingDelay = 0;
    bool first = true, lossless = true;
    for (const PlainFrame& f : gif.frames) {
        const std::uint8_t* table = f.localBits ? &gif.localTables[f.localTable] : gif.table.data();
        std::uint8_t identity[256];
        for (int i = 0; i < 256; ++i) {
            identity[i] = static_cast<std::uint8_t>(i);
            colourOf[i] = (JColourValue{table[3 * i]} << 16) | (JColourValue{table[3 * i + 1]} << 8) | table[3 * i + 2];
        }
        if (!DecodeImage(gif.data.data() + f.dataStart, gif.data.data() + f.dataEnd, f.minCodeSize, identity,
                         pixels.data(), std::size_t(f.width) * f.height)) {
            FreeFramePalette(palette);
            message = "--optimize: the animation could not be read back";
            return false;
        }
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const std::uint8_t v = pixels[std::size_t(y) * f.width + x];
                if (!(f.transparent && v == f.transparentIndex))
                    now[std::size_t(f.top + y) * gif.width + f.left + x] = colourOf[v];
            }
        int left = gif.width, top = gif.height, right = -1, bottom = -1;
        if (first) {
            left = top = 0, right = gif.width - 1, bottom = gif.height - 1;
        } else {
            for (int y = f.top; y < f.top + f.height; ++y)
                for (int x = f.left; x < f.left + f.width; ++x) {
                    if (now[std::size_t(y) * gif.width + x] == shown[std::size_t(y) * gif.width + x]) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        }
        if (right < 0) { // nothing new: the previous frame stays shown longer
            HoldLonger(optimized, lastDelay, pendingDelay, f.delay);
            continue;
        }
        if (originAtZero) left = top = 0;
        const int w = right - left + 1, h = bottom - top + 1;
        bool anyTransparent = false;
        for (int y = 0; y < h; ++y) {
            JColourValue written = kUnchangedColour;
            for (int x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(top + y) * gif.width + left + x;
                const bool keep = !first && now[at] == shown[at] && now[at] != written;
                written = keep ? kUnchangedColour : now[at];
                rect[std::size_t(y) * w + x] = written;
                anyTransparent = anyTransparent || keep;
                shown[at] = now[at];
            }
        }
        const ColourWindow colours{rect.data(), w, h, w};
        FrameColours chosen = IndexFrameColours(*palette, colours, {image.data(), w}, globalTransparent);
        lossless = lossless && !chosen.quantised;
        if (first) {
            AdoptFrameColours(*palette);
            globalTransparent = static_cast<std::uint8_t>(palette->tableColours);
            screen = GifWriteScreen(optimized, static_cast<std::uint16_t>(gif.width),
                                    static_cast<std::uint16_t>(gif.height), 0, 0, chosen.bits, palette->table);
            if (!gif.extensions.empty())
                Append(optimized, static_cast<std::uint16_t>(gif.extensions.size()), gif.extensions.data());
            chosen.local = false;
        }
        lastDelay = GifWriteGraphicControl(optimized, anyTransparent ? 1 : 0, f.delay, chosen.transparentIndex);
        pendingDelay = f.delay;
        GifWriteImage(optimized, screen, static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                      static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), 0, chosen.local, chosen.bits,
                      palette->table, {image.data(), static_cast<std::uint16_t>(w), 0});
        first = false;
    }
    FreeFramePalette(palette);
    if (!lossless) { // a plain frame never holds more than 255 colours
        message = "--optimize: the animation could not be read back";
        return false;
    }
    return true;
}

} // namespace

bool OptimizeAnimation(const AnimationStream& plain, bool originAtZero, AnimationStream& optimized,
                       std::string& message) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(Size(plain));
    PlainAnimation gif;
    if (!WriteTo(plain, CollectBytes, &bytes) || !ReadPlain(bytes, gif)) {
        message = "--optimize: the animation could not be read back";
        return false;
    }
    if (gif.anyLocal) {
        if (!OptimizeColourFrames(gif, originAtZero, optimized, message)) return false;
        if (AppendRefused(optimized)) {
            message = "--optimize: out of memory";
            return false;
        }
        return true;
    }
    const FittedTable table = FitTable(gif);
    const bool canBeTransparent = table.colours < 256;
    const GifScreenDefaults screen = GifWriteScreen(optimized, static_cast<std::uint16_t>(gif.width),
                                                    static_cast<std::uint16_t>(gif.height), 0, 0,
                                                    static_cast<std::uint8_t>(table.bits), table.rgb);
    if (!gif.extensions.empty()) Append(optimized, static_cast<std::uint16_t>(gif.extensions.size()), gif.extensions.data());

    // The pictures shown before and with the frame, in the compact indices.
    const std::size_t area = std::size_t(gif.width) * gif.height;
    std::vector<std::uint8_t> shown(area, 0), now(area, 0), image(area, 0);
    std::vector<std::uint8_t> pixels(area + kCopySlack);
    std::uint8_t values[256];
    StreamSize lastDelay = 0;
    std::uint32_t pendingDelay = 0;
    bool first = true;
    for (const PlainFrame& f : gif.frames) {
        // Decoded straight into the compact indices; a transparent pixel as
        // the compact transparent index (with 256 colours the table is
        // unchanged and so is that index).
        std::memcpy(values, table.newIndex, sizeof values);
        const std::uint8_t clearValue = canBeTransparent ? table.transparent : f.transparentIndex;
        if (f.transparent) values[f.transparentIndex] = clearValue;
        if (!DecodeImage(gif.data.data() + f.dataStart, gif.data.data() + f.dataEnd, f.minCodeSize, values,
                         pixels.data(), std::size_t(f.width) * f.height)) {
            message = "--optimize: the animation could not be read back";
            return false;
        }
        Compose(f, pixels.data(), clearValue, gif.width, now.data());
        int left = gif.width, top = gif.height, right = -1, bottom = -1;
        if (first) {
            left = top = 0, right = gif.width - 1, bottom = gif.height - 1;
        } else {
            // Only the plain frame's image can change what is shown.
            for (int y = f.top; y < f.top + f.height; ++y) {
                const std::uint8_t* a = &now[std::size_t(y) * gif.width];
                const std::uint8_t* b = &shown[std::size_t(y) * gif.width];
                if (std::memcmp(a + f.left, b + f.left, std::size_t(f.width)) == 0) continue;
                int x0 = f.left, x1 = f.left + f.width - 1;
                while (a[x0] == b[x0]) ++x0;
                while (a[x1] == b[x1]) --x1;
                left = std::min(left, x0), right = std::max(right, x1);
                top = std::min(top, y), bottom = y;
            }
        }
        if (right < 0) { // nothing new: the previous frame stays shown longer
            HoldLonger(optimized, lastDelay, pendingDelay, f.delay);
            continue;
        }
        if (originAtZero) left = top = 0;
        const int w = right - left + 1, h = bottom - top + 1;
        bool anyTransparent = false;
        std::uint8_t* out = image.data();
        for (int y = top; y <= bottom; ++y) {
            const std::uint8_t* row = &now[std::size_t(y) * gif.width];
            std::uint8_t* was = &shown[std::size_t(y) * gif.width];
            anyTransparent =
                WriteRow(row, was, left, right, canBeTransparent && !first, table.transparent, out) || anyTransparent;
            std::memcpy(was + left, row + left, std::size_t(w));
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
