/*
 * Turns a window of colours into table indices in two passes. The first numbers the colours in
 * order of appearance and marks unchanged pixels with a provisional 255; the second rewrites those
 * numbers once it is known whether the global table holds every colour. A window with too many
 * colours is indexed again through a median cut. The table and its count stay in the palette until
 * the next frame is indexed, so adopting them as global must come before that.
 */
#include "gif/frame_palette.h"

#include <cstring>

#include "core/memory.h"

namespace {

constexpr std::uint8_t kNoIndexYet = 255; // an unchanged pixel, until the table is known

// Writes `lookup(colour)` for every pixel of the window, once per run of
// one colour; false as soon as a lookup is negative.
template <class Lookup>
bool IndexRuns(const ColourWindow& w, const IndexWindow& out, Lookup lookup) {
    for (int y = 0; y < w.height; ++y) {
        const JColourValue* row = w.topLeft + y * w.stride;
        std::uint8_t* to = out.topLeft + y * out.stride;
        // The starting pair matches, so a row that opens with unchanged pixels gets the marker
        // without a lookup.
        JColourValue last = kUnchangedColour;
        int index = kNoIndexYet;
        for (int x = 0; x < w.width; ++x) {
            const JColourValue c = row[x];
            if (c != last) {
                last = c;
                index = c == kUnchangedColour ? kNoIndexYet : lookup(c);
                if (index < 0) return false;
            }
            to[x] = static_cast<std::uint8_t>(index);
        }
    }
    return true;
}

// Indexes the window's colours in order of appearance into palette.frame;
// false as soon as there are more than the map holds.
bool IndexByFirstSight(FramePalette& palette, const ColourWindow& w, const IndexWindow& out) {
    ClearColourMap(palette.frame);
    return IndexRuns(w, out, [&](JColourValue c) { return FindOrAddColour(palette.frame, c); });
}

// Indexes the window's colours by the nearest colour of a median-cut palette
// written to palette.table.
void IndexByMedianCut(FramePalette& palette, const ColourWindow& w, const IndexWindow& out) {
    MedianCut& cut = *palette.cut;
    palette.tableColours = MedianCutPalette(cut, w, kColourMapCapacity, palette.table);
    IndexRuns(w, out, [&](JColourValue c) { return NearestColour(cut, c); });
}

void Remap(const ColourWindow& w, const IndexWindow& out, const std::uint8_t* to) {
    for (int y = 0; y < w.height; ++y) {
        std::uint8_t* row = out.topLeft + y * out.stride;
        for (int x = 0; x < w.width; ++x) row[x] = to[row[x]];
    }
}

} // namespace

namespace {

// The block comes raw from the heap, so every field is set here; a probe ends only at its colour
// or at a key marked free.
void Empty(FramePalette& palette, MedianCut* cut) {
    ClearColourMap(palette.global);
    ClearColourMap(palette.frame);
    std::memset(palette.table, 0, sizeof palette.table);
    palette.tableColours = 0;
    palette.cut = cut;
}

} // namespace

FramePalette* NewFramePalette() {
    auto* palette = static_cast<FramePalette*>(JAlloc(sizeof(FramePalette)));
    Empty(*palette, NewMedianCut());
    return palette;
}

FramePalette* TryNewFramePalette() {
    auto* palette = static_cast<FramePalette*>(JTryAlloc(sizeof(FramePalette)));
    MedianCut* cut = palette ? TryNewMedianCut() : nullptr;
    if (!cut) {
        JFree(palette);
        return nullptr;
    }
    Empty(*palette, cut);
    return palette;
}

void FreeFramePalette(FramePalette* palette) {
    if (!palette) return;
    FreeMedianCut(palette->cut);
    JFree(palette);
}

std::uint8_t TableBitsFor(int entries) {
    // For 5 entries the bits go 1, 2, 3, as 8 is the first power of two that fits; above 256 the
    // result stays 8.
    std::uint8_t bits = 1;
    while (bits < 8 && (1 << bits) < entries) ++bits;
    return bits;
}

void ClearGlobalColours(FramePalette& palette) { ClearColourMap(palette.global); }

FrameColours IndexFrameColours(FramePalette& palette, const ColourWindow& colours, const IndexWindow& out,
                               std::uint8_t globalTransparent) {
    std::memset(palette.table, 0, sizeof palette.table);
    std::uint8_t remap[256];
    bool quantised = false;
    if (IndexByFirstSight(palette, colours, out)) {
        const ColourMap& frame = palette.frame;
        // With no global colours yet the frame must take its own table, even if all its pixels are
        // unchanged.
        bool inGlobal = palette.global.count > 0;
        // Slots come in hash order, so the stored index, not the slot, gives each colour's place
        // in the table.
        for (int slot = 0; slot < kColourMapSlots; ++slot) {
            const JColourValue c = frame.keys[slot];
            if (c == kUnchangedColour) continue;
            std::uint8_t* entry = palette.table + 3 * frame.values[slot];
            entry[0] = std::uint8_t(c >> 16), entry[1] = std::uint8_t(c >> 8), entry[2] = std::uint8_t(c);
            const int g = FindColour(palette.global, c);
            inGlobal = inGlobal && g >= 0;
            // A missing colour's -1 is stored as 255, but this map is used only if no colour was
            // missing.
            remap[frame.values[slot]] = static_cast<std::uint8_t>(g);
        }
        palette.tableColours = frame.count;
        if (inGlobal) {
            remap[kNoIndexYet] = globalTransparent;
            Remap(colours, out, remap);
            return {false, 0, globalTransparent, false};
        }
    } else {
        IndexByMedianCut(palette, colours, out);
        quantised = true;
    }
    // The frame's own table, with one entry more for transparency.
    const int n = palette.tableColours;
    // With 3 colours the marker 255 becomes 3, and 4 entries need 2 bits. With 255 colours the
    // marker already is the transparent index, so nothing is rewritten.
    if (n != kNoIndexYet) {
        for (int i = 0; i < 256; ++i) remap[i] = static_cast<std::uint8_t>(i);
        remap[kNoIndexYet] = static_cast<std::uint8_t>(n);
        Remap(colours, out, remap);
    }
    return {true, TableBitsFor(n + 1), static_cast<std::uint8_t>(n), quantised};
}

void AdoptFrameColours(FramePalette& palette) {
    ClearColourMap(palette.global);
    // Should the table hold a colour twice, its lower index is the one kept.
    for (int i = 0; i < palette.tableColours; ++i) {
        const std::uint8_t* e = palette.table + 3 * i;
        PutColour(palette.global, (JColourValue{e[0]} << 16) | (JColourValue{e[1]} << 8) | e[2],
                  static_cast<std::uint8_t>(i));
    }
}
