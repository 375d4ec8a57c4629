// Walking an animation as the recorder writes it (a global colour table,
// extensions, control blocks and images, in exact-colour mode some with
// local tables, no trailer) block by block, in place in the stream: the
// input of the lossless size pass.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gif/animation_stream.h"

struct JList;

struct PlainScreen {
    int width = 0, height = 0;
    int bits = 1;              // of the global table
    std::uint8_t table[768]{}; // 2^bits red, green, blue triples, the rest 0
};

// One image with the control block before it.
struct PlainFrame {
    bool transparent = false;
    std::uint8_t transparentIndex = 0;
    std::uint16_t delay = 0;
    int left = 0, top = 0, width = 0, height = 0;
    int minCodeSize = 2;
    int localBits = 0;               // of its local colour table; 0 without one
    std::uint8_t localTable[768]{};  // 2^localBits triples, the rest 0
};

// Where the walk stands. `data` holds the last block's bytes: an
// extension as written, or an image's LZW data with its sub-blocks joined;
// it grows from the heap as needed, and the walk stops when it cannot.
struct PlainWalk {
    const AnimationStream* stream = nullptr;
    JList* blocks = nullptr;       // the stream's full blocks, walked with their cursor
    const std::uint8_t* p = nullptr;
    const std::uint8_t* end = nullptr;
    bool inCurrent = false;        // p is in the stream's current block
    std::uint8_t* data = nullptr;
    std::size_t dataSize = 0, dataCapacity = 0;
};

enum class PlainStep : std::uint8_t {
    Frame,     // an image: its control values in the frame, its LZW data in `data`
    Extension, // another extension (looping, comment), as written, in `data`
    End,       // the stream ends after a whole block
    Bad,       // not such an animation
    NoMemory,  // `data` could not grow
};

// Starts at the stream's first byte and reads the header and global table.
// False when the stream does not begin as the recorder's animations do.
bool BeginPlainWalk(PlainWalk& walk, const AnimationStream& stream, PlainScreen& screen);

// The next block after the header, frames with their control block.
PlainStep NextPlainBlock(PlainWalk& walk, const PlainScreen& screen, PlainFrame& frame);

// Gives back what the walk holds.
void EndPlainWalk(PlainWalk& walk);
