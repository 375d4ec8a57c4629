#include "gif/median_cut.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"

namespace {

constexpr int kBinBits = 5;
constexpr int kBins = 1 << (3 * kBinBits); // 32768
constexpr int kMaxPalette = 255;
constexpr int kCacheSlots = 4096;

// The pixels of one histogram cell, the sums of their components and of
// their squares (64 bits: 16.8 million bright pixels of one cell, an 8K
// screen's worth, overflow 32).
struct Bin {
    std::uint32_t count;
    std::uint64_t red, green, blue, squares;
};

// Cell coordinates: red, green, blue in 5 bits each.
constexpr int kShift[3] = {2 * kBinBits, kBinBits, 0};
inline int Axis(int bin, int axis) { return (bin >> kShift[axis]) & ((1 << kBinBits) - 1); }

// A box of cells: bins[first, last) of the cell list, what they hold, their
// extent per axis and the squared error of their pixels from their mean.
struct Box {
    int first, last;
    std::uint64_t count;
    int low[3], high[3];
    double error;
};

struct CacheEntry {
    JColourValue colour; // kUnchangedColour: empty
    std::uint8_t index;
};

} // namespace

struct MedianCut {
    Bin bins[kBins];            // all zero between palettes
    std::uint16_t cells[kBins]; // the occupied cells, grouped by box
    std::uint16_t spare[kBins]; // for regrouping a box's cells
    int cellCount;
    std::uint8_t boxOf[kBins];  // the palette entry of each occupied cell
    Box boxes[kMaxPalette];
    // The palette sorted by green, for the nearest-colour search.
    int paletteCount;
    std::uint8_t sortedGreen[kMaxPalette], sortedRed[kMaxPalette], sortedBlue[kMaxPalette], sortedIndex[kMaxPalette];
    std::uint8_t rankOf[kMaxPalette]; // a palette index's place in the sorted order
    CacheEntry cache[kCacheSlots];
};

namespace {

MedianCut* Emptied(MedianCut* cut) {
    if (!cut) return nullptr;
    std::memset(cut->bins, 0, sizeof cut->bins);
    cut->cellCount = 0;
    cut->paletteCount = 0;
    return cut;
}

} // namespace

MedianCut* NewMedianCut() { return Emptied(static_cast<MedianCut*>(JAlloc(sizeof(MedianCut)))); }

MedianCut* TryNewMedianCut() { return Emptied(static_cast<MedianCut*>(JTryAlloc(sizeof(MedianCut)))); }

void FreeMedianCut(MedianCut* cut) { JFree(cut); }

namespace {

inline int CellOf(JColourValue c) {
    constexpr int kDrop = 8 - kBinBits;
    return ((c >> (16 + kDrop)) << kShift[0]) | (((c >> (8 + kDrop)) & 31) << kShift[1]) | ((c & 0xFF) >> kDrop);
}

void AddRun(MedianCut& cut, JColourValue c, std::uint32_t n) {
    const int cell = CellOf(c);
    Bin& b = cut.bins[cell];
    if (b.count == 0) cut.cells[cut.cellCount++] = static_cast<std::uint16_t>(cell);
    b.count += n;
    const std::uint64_t r = c >> 16, g = (c >> 8) & 0xFF, bl = c & 0xFF;
    b.red += n * r;
    b.green += n * g;
    b.blue += n * bl;
    b.squares += n * (r * r + g * g + bl * bl);
}

// Counts the window's pixels into the histogram, a run of one colour at a
// time, and lists the cells they occupy.
void Histogram(MedianCut& cut, const ColourWindow& w) {
    for (int i = 0; i < cut.cellCount; ++i) cut.bins[cut.cells[i]] = Bin{};
    cut.cellCount = 0;
    for (int y = 0; y < w.height; ++y) {
        const JColourValue* row = w.topLeft + y * w.stride;
        JColourValue run = kUnchangedColour;
        std::uint32_t n = 0;
        for (int x = 0; x < w.width; ++x) {
            if (row[x] == run) {
                ++n;
                continue;
            }
            if (run != kUnchangedColour) AddRun(cut, run, n);
            run = row[x], n = 1;
        }
        if (run != kUnchangedColour) AddRun(cut, run, n);
    }
}

void MeasureBox(const MedianCut& cut, Box& box) {
    box.count = 0;
    for (int k = 0; k < 3; ++k) box.low[k] = 31, box.high[k] = 0;
    double sum[3] = {}, squares = 0;
    for (int i = box.first; i < box.last; ++i) {
        const int cell = cut.cells[i];
        const Bin& bin = cut.bins[cell];
        box.count += bin.count;
        sum[0] += bin.red, sum[1] += bin.green, sum[2] += bin.blue;
        squares += double(bin.squares);
        for (int k = 0; k < 3; ++k) {
            box.low[k] = std::min(box.low[k], Axis(cell, k));
            box.high[k] = std::max(box.high[k], Axis(cell, k));
        }
    }
    box.error = squares - (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / double(box.count);
}

int LongestAxis(const Box& box) {
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (box.high[k] - box.low[k] > box.high[axis] - box.low[axis]) axis = k;
    return axis;
}

// What a cut of `box` is worth: the squared error of its pixels, which its
// mean colour leaves. A box of one cell cannot be cut.
double CutWorth(const Box& box) {
    const int axis = LongestAxis(box);
    return box.high[axis] > box.low[axis] ? box.error : 0;
}

// Cuts `box` at the median of its pixels along its longest side into itself
// (the levels up to the median's) and `other` (the levels above); both keep
// at least one level. The cells are regrouped by level in one pass.
void CutBox(MedianCut& cut, Box& box, Box& other) {
    const int axis = LongestAxis(box);
    std::uint64_t pixels[32] = {};
    int cells[33] = {};
    for (int i = box.first; i < box.last; ++i) {
        const int level = Axis(cut.cells[i], axis);
        pixels[level] += cut.bins[cut.cells[i]].count;
        ++cells[level + 1];
    }
    // The median's level, kept below the box's highest so the upper part is not empty.
    int median = box.low[axis];
    for (std::uint64_t below = pixels[median]; 2 * below < box.count && median + 1 < box.high[axis];)
        below += pixels[++median];
    for (int level = 0; level < 32; ++level) cells[level + 1] += cells[level];
    for (int i = box.first; i < box.last; ++i) {
        const std::uint16_t cell = cut.cells[i];
        cut.spare[cells[Axis(cell, axis)]++] = cell;
    }
    std::memcpy(cut.cells + box.first, cut.spare, sizeof(std::uint16_t) * std::size_t(box.last - box.first));
    const int at = box.first + cells[median]; // cells[level] now ends that level's group
    other.first = at, other.last = box.last;
    box.last = at;
    MeasureBox(cut, box);
    MeasureBox(cut, other);
}

void SortPalette(MedianCut& cut, const std::uint8_t* rgb, int count) {
    std::uint8_t order[kMaxPalette];
    for (int i = 0; i < count; ++i) order[i] = static_cast<std::uint8_t>(i);
    std::sort(order, order + count, [rgb](std::uint8_t a, std::uint8_t b) {
        return rgb[3 * a + 1] != rgb[3 * b + 1] ? rgb[3 * a + 1] < rgb[3 * b + 1] : a < b;
    });
    for (int i = 0; i < count; ++i) {
        const int p = order[i];
        cut.sortedRed[i] = rgb[3 * p], cut.sortedGreen[i] = rgb[3 * p + 1], cut.sortedBlue[i] = rgb[3 * p + 2];
        cut.sortedIndex[i] = static_cast<std::uint8_t>(p);
        cut.rankOf[p] = static_cast<std::uint8_t>(i);
    }
    cut.paletteCount = count;
    for (CacheEntry& e : cut.cache) e.colour = kUnchangedColour;
}

} // namespace

int MedianCutPalette(MedianCut& cut, const ColourWindow& window, int maxColours, std::uint8_t* rgb) {
    maxColours = std::clamp(maxColours, 1, kMaxPalette);
    Histogram(cut, window);
    const int cells = cut.cellCount;
    int boxes = 0;
    if (cells > 0) {
        cut.boxes[0] = Box{0, cells, 0, {}, {}, 0};
        MeasureBox(cut, cut.boxes[0]);
        boxes = 1;
    }
    while (boxes < maxColours) {
        int best = -1;
        double bestWorth = 0;
        for (int b = 0; b < boxes; ++b) {
            const std::uint64_t worth = CutWorth(cut.boxes[b]);
            if (worth > bestWorth) best = b, bestWorth = worth;
        }
        if (best < 0) break; // every box is one cell
        CutBox(cut, cut.boxes[best], cut.boxes[boxes]);
        ++boxes;
    }
    for (int b = 0; b < boxes; ++b) {
        std::uint64_t sum[3] = {};
        const Box& box = cut.boxes[b];
        for (int i = box.first; i < box.last; ++i) {
            const Bin& bin = cut.bins[cut.cells[i]];
            sum[0] += bin.red, sum[1] += bin.green, sum[2] += bin.blue;
            cut.boxOf[cut.cells[i]] = static_cast<std::uint8_t>(b);
        }
        for (int k = 0; k < 3; ++k) rgb[3 * b + k] = static_cast<std::uint8_t>((sum[k] + box.count / 2) / box.count);
    }
    SortPalette(cut, rgb, boxes);
    return boxes;
}

int NearestColour(MedianCut& cut, JColourValue colour) {
    CacheEntry& entry = cut.cache[(colour * 0x9E3779B1u) >> 20];
    if (entry.colour == colour) return entry.index;
    const int r = int(colour >> 16), g = int((colour >> 8) & 0xFF), b = int(colour & 0xFF);
    const int n = cut.paletteCount;
    // The first palette colour of green at least g; then outward both ways
    // while the green difference alone can still beat the best.
    int up = int(std::lower_bound(cut.sortedGreen, cut.sortedGreen + n, std::uint8_t(g)) - cut.sortedGreen);
    int down = up - 1;
    int bestDistance = 1 << 30, bestIndex = 256;
    auto consider = [&](int i) {
        const int dr = cut.sortedRed[i] - r, dg = cut.sortedGreen[i] - g, db = cut.sortedBlue[i] - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance || (d == bestDistance && cut.sortedIndex[i] < bestIndex))
            bestDistance = d, bestIndex = cut.sortedIndex[i];
    };
    // The colour of the colour's own cell's box first: usually the nearest,
    // it leaves few others close enough in green to be looked at.
    if (n > 0) {
        const int cell = CellOf(colour);
        if (cut.bins[cell].count) consider(cut.rankOf[cut.boxOf[cell]]);
    }
    while (up < n || down >= 0) {
        if (up < n) {
            const int dg = cut.sortedGreen[up] - g;
            if (dg * dg > bestDistance) up = n;
            else consider(up++);
        }
        if (down >= 0) {
            const int dg = g - cut.sortedGreen[down];
            if (dg * dg > bestDistance) down = -1;
            else consider(down--);
        }
    }
    entry.colour = colour;
    entry.index = static_cast<std::uint8_t>(bestIndex);
    return bestIndex;
}
