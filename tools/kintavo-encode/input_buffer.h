// An input file read through a buffer of the tool's own: the header reader
// takes bytes one at a time, and the pixel rows are taken from the buffer in
// place, so a pixel is copied once from the file into the grab image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

struct InputBuffer {
    std::FILE* file = nullptr;        // read in large pieces only
    std::vector<std::uint8_t> bytes;  // what was read
    std::size_t at = 0;               // the next byte to take
    std::size_t held = 0;             // bytes of `bytes` that were read
    bool failed = false;              // a read failed (not the end of the input)
};

// Reads `file` through `in` from now on (from where it stands).
void OpenInputBuffer(InputBuffer& in, std::FILE* file);

// The next byte, or EOF at the end of the input or a failed read.
inline int NextByte(InputBuffer& in);

// The byte NextByte just returned goes back (only right after it, and not EOF).
inline void PutBackByte(InputBuffer& in) { --in.at; }

// The next `count` bytes (at most the buffer's size), together in the
// buffer and taken: valid until the next call. Null when the input ends
// first; `got` then holds how many bytes were left, and they are taken.
const std::uint8_t* TakeBytes(InputBuffer& in, std::size_t count, std::size_t& got);

// Passes over the next `count` bytes; false when the input ends first,
// with `got` as TakeBytes gives it.
bool SkipBytes(InputBuffer& in, std::size_t count, std::size_t& got);

// Refills the empty buffer; false at the end of the input or a failed read.
bool RefillInput(InputBuffer& in);

inline int NextByte(InputBuffer& in) {
    if (in.at == in.held && !RefillInput(in)) return EOF;
    return in.bytes[in.at++];
}
