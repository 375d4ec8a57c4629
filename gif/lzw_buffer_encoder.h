// The LZW encoder of the lossless size pass: greedy like the recorder's,
// but its dictionary loses no string, a full table may be kept for as long
// as it serves instead of cleared at once, and the codes go to a plain byte buffer (no sub-blocks), so that
// several encodings of one frame can be compared before one is kept.
#pragma once

#include <cstddef>
#include <cstdint>

// What happens when the table holds 4096 codes.
enum class FullTable : std::uint8_t {
    Clear, // a clear code, and the table starts afresh
    Keep,  // no clear while the codes so far serve about as well as when the table filled
};

struct BufferCodes {
    std::uint32_t bytes; // code bytes written
    bool tableFilled;    // the table reached 4096 codes
};

// The encoder's dictionary: taken from the heap by LzwBufferStart, which
// may fail; given back by LzwBufferEnd.
struct LzwBufferEncoder {
    std::uint16_t* children = nullptr; // per string and pixel: the code of the longer string, 0 for none
};

// False, holding nothing, when the heap cannot give the dictionary.
bool LzwBufferStart(LzwBufferEncoder& encoder);
void LzwBufferEnd(LzwBufferEncoder& encoder);

// The most code bytes an image of `pixels` pixels can take: room for `out`.
constexpr std::size_t LzwBufferBound(std::size_t pixels) { return pixels * 3 / 2 + pixels / 2048 * 2 + 16; }

// Encodes the `count` (at least 1) pixels, every one below 2^minCodeSize
// (2 to 8), into `out`, which has room for LzwBufferBound(count): the clear
// code, the codes, the end code, the last byte padded with zero bits.
BufferCodes LzwBufferEncode(LzwBufferEncoder& encoder, const std::uint8_t* pixels, std::size_t count,
                            std::uint8_t minCodeSize, FullTable fullTable, std::uint8_t* out);
