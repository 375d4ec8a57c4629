// The colour table of an exact-colour frame and its pixels' indices: the
// global table when it holds every colour of the frame, else a local table
// of the frame's own colours (at most 255, written exactly), or of a
// median-cut palette when the frame has more.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gif/colour_map.h"
#include "gif/median_cut.h"

// Where the indices of a ColourWindow's pixels go, in the same layout.
struct IndexWindow {
    std::uint8_t* topLeft;
    std::ptrdiff_t stride; // bytes from one row's start to the next
};

// The working state of one animation's frames, made once and reused.
struct FramePalette {
    ColourMap global;          // the global table's colours and their indices
    ColourMap frame;           // the colours of the frame indexed last
    std::uint8_t table[768];   // its table: red, green, blue, zero past its colours
    int tableColours;          // colours in `table`
    MedianCut* cut;
};

// How the frame indexed last refers to its colours.
struct FrameColours {
    bool local;                    // `table` goes with the frame as its local table
    std::uint8_t bits;             // the local table's size, 2^bits entries (1 to 8)
    std::uint8_t transparentIndex; // what its unchanged pixels are written as
    bool quantised;                // more than 255 colours: the local table is a median-cut palette
};

FramePalette* NewFramePalette();
// NewFramePalette for a caller that can do without (the size pass): null
// when the heap cannot give it.
FramePalette* TryNewFramePalette();
void FreeFramePalette(FramePalette* palette); // null does nothing

// Forgets the global table: the next animation has none yet.
void ClearGlobalColours(FramePalette& palette);

// Writes the indices of `colours` to `out` (a kUnchangedColour pixel as the
// transparent index) and says which table they refer to: the global one,
// with `globalTransparent` for unchanged pixels, when it holds every colour;
// otherwise the frame's own in `table`, with the index after its colours as
// the transparent one.
FrameColours IndexFrameColours(FramePalette& palette, const ColourWindow& colours, const IndexWindow& out,
                               std::uint8_t globalTransparent);

// The bits of a colour table of at least `entries` entries (1 to 8).
std::uint8_t TableBitsFor(int entries);

// The table of the frame indexed last becomes the global table.
void AdoptFrameColours(FramePalette& palette);
