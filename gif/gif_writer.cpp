// The GIF89a blocks of an animation, little-endian, each in as few appends
// as its layout allows.
#include "gif/gif_writer.h"

#include <algorithm>
#include <cstring>

#include "gif/animation_stream.h"
#include "gif/lzw_encoder.h"

namespace {

constexpr std::uint8_t kAspectSquare = 49; // (49 + 15) / 64 = 1: square pixels
// The disposal method sits in bits 2 to 4 of the control block's flag byte, and 1 there leaves the
// frame in place; with transparency on, the byte becomes 4 | 1 = 5.
constexpr std::uint8_t kDisposeNot = 1 << 2;
// A sub-block's length is a single byte and 0 ends the chain, so 255 is the most one can carry.
constexpr std::uint16_t kMaxSubBlock = 255;

// An 11-byte application name, then a 3-byte sub-block: 0x01, and a repeat count of 0 in two
// bytes, which means forever. The last 0 ends the extension.
constexpr std::uint8_t kLoopBlock[19] = {
    0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0x00, 0x00,
    0x00};

// Stored byte by byte, so neither the host's byte order nor an odd address matters: 320 (0x0140)
// becomes 0x40, 0x01.
void PutWord(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// One bit would put clear at 2, end at 3 and the first string at 4, which no longer fits the 2-bit
// starting width.
std::uint8_t MinCodeSizeFor(std::uint8_t bitsPerPixel) { return bitsPerPixel <= 1 ? 2 : bitsPerPixel; }

void PutDescriptor(AnimationStream& stream, std::uint16_t left, std::uint16_t top, std::uint16_t width,
                   std::uint16_t height, std::uint8_t interlace, std::uint8_t localTable, std::uint8_t bitsPerPixel) {
    std::uint8_t descriptor[10] = {0x2C};
    PutWord(descriptor + 1, left);
    PutWord(descriptor + 3, top);
    PutWord(descriptor + 5, width);
    PutWord(descriptor + 7, height);
    // The size field holds the bits less one, so a local table of 256 colours gives 0x80 | 7 =
    // 0x87. Without a table the field stays 0, whatever `bitsPerPixel` is.
    descriptor[9] = static_cast<std::uint8_t>((localTable ? 0x80 : 0) | (interlace ? 0x40 : 0) |
                                              (localTable ? (bitsPerPixel - 1) & 7 : 0));
    Append(stream, sizeof descriptor, descriptor);
}

} // namespace

void GifPutByte(AnimationStream& stream, std::uint8_t value) { Append(stream, 1, &value); }

void GifPutColourTable(AnimationStream& stream, std::uint16_t count, const std::uint8_t* rgb) {
    Append(stream, static_cast<std::uint16_t>(count * 3), rgb);
}

GifScreenDefaults GifWriteScreen(AnimationStream& stream, std::uint16_t width, std::uint16_t height,
                                 std::uint8_t interlace, std::uint8_t background, std::uint8_t bitsPerPixel,
                                 const std::uint8_t* globalTable) {
    std::uint8_t header[kGifScreenHeaderSize] = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(header + 6, width);
    PutWord(header + 8, height);
    const std::uint8_t bits = static_cast<std::uint8_t>((bitsPerPixel - 1) & 7);
    // The same three bits serve as colour resolution and table size: 8 bits per pixel with a table
    // give 0x80 | 0x70 | 7 = 0xF7.
    header[10] = static_cast<std::uint8_t>((globalTable ? 0x80 : 0) | bits << 4 | bits);
    header[11] = background;
    header[12] = kAspectSquare;
    Append(stream, sizeof header, header);
    // The entry count must match the size field above, which holds for 1 to 8 bits per pixel.
    if (globalTable) GifPutColourTable(stream, static_cast<std::uint16_t>(1u << bitsPerPixel), globalTable);
    return {interlace, MinCodeSizeFor(bitsPerPixel)};
}

void GifWriteLoop(AnimationStream& stream, bool on) {
    if (on) Append(stream, sizeof kLoopBlock, kLoopBlock);
}

void GifWriteComment(AnimationStream& stream, const char* text) {
    // A text of more than 255 bytes goes on in further sub-blocks, so a long
    // user name is kept whole and the extension stays well formed. An empty
    // text writes nothing: an extension without data sub-blocks holds nothing
    // and trips some decoders.
    std::size_t left = std::strlen(text);
    if (left == 0) return;
    const std::uint8_t head[2] = {0x21, 0xFE};
    Append(stream, 2, head);
    for (const char* at = text; left > 0;) {
        // Capped before the cast, so a text longer than 65535 bytes is not cut. 300 bytes go out
        // as 255 and then 45.
        const auto length = static_cast<std::uint16_t>(left > kMaxSubBlock ? kMaxSubBlock : left);
        GifPutByte(stream, static_cast<std::uint8_t>(length));
        Append(stream, length, at);
        at += length;
        left -= length;
    }
    GifPutByte(stream, 0);
}

StreamSize GifWriteGraphicControl(AnimationStream& stream, std::uint8_t transparent,
                                     std::uint16_t delay, std::uint8_t transparentIndex) {
    // Only bit 0 of `transparent` is used, so other bits cannot disturb the disposal field.
    std::uint8_t block[8] = {0x21, 0xF9, 0x04, static_cast<std::uint8_t>((transparent & 1) | kDisposeNot)};
    PutWord(block + kGifDelayOffset, delay);
    block[6] = transparentIndex;
    block[7] = 0;
    // Taken before the append, while the stream's end is still where the block will start.
    const StreamSize start = Size(stream);
    Append(stream, sizeof block, block);
    return start + kGifDelayOffset;
}

void GifWriteImage(AnimationStream& stream, const GifScreenDefaults& screen, std::uint16_t left,
                   std::uint16_t top, std::uint16_t width, std::uint16_t height, std::uint8_t interlace,
                   std::uint8_t localTable, std::uint8_t bitsPerPixel, const std::uint8_t* table,
                   const PixelWindow& pixels) {
    PutDescriptor(stream, left, top, width, height, interlace, localTable, bitsPerPixel);
    if (localTable) GifPutColourTable(stream, static_cast<std::uint16_t>(1u << bitsPerPixel), table);
    // Without a local table `bitsPerPixel` is ignored, which lets GifWriteFrameImage pass 0.
    const std::uint8_t minCodeSize = localTable ? MinCodeSizeFor(bitsPerPixel) : screen.minCodeSize;
    GifPutByte(stream, minCodeSize);
    // Widened before multiplying, since 65535 x 65535 overflows an int but fits 32 unsigned bits.
    // Neither side may be 0: LzwEncode takes the first pixel without looking at the count.
    LzwEncode(stream, minCodeSize, std::uint32_t{width} * height, pixels);
    // LzwEncode flushes its last sub-block but leaves the terminator to its caller.
    GifPutByte(stream, 0);
}

void GifWriteCodedImage(AnimationStream& stream, std::uint16_t left, std::uint16_t top, std::uint16_t width,
                        std::uint16_t height, std::uint8_t minCodeSize, const std::uint8_t* codes, std::uint32_t count) {
    PutDescriptor(stream, left, top, width, height, 0, 0, 0);
    // Must be the size the codes were made with, as the decoder derives its clear code and first
    // width from it.
    GifPutByte(stream, minCodeSize);
    // Sub-blocks of 255 bytes, the length byte and the data in one append.
    std::uint8_t block[kMaxSubBlock + 1];
    for (std::uint32_t at = 0; at < count;) {
        // 600 code bytes go out as 255, 255 and 90; with a `count` of 0 only the terminator
        // follows the code size.
        const std::uint32_t part = std::min<std::uint32_t>(count - at, kMaxSubBlock);
        block[0] = static_cast<std::uint8_t>(part);
        std::memcpy(block + 1, codes + at, part);
        Append(stream, static_cast<std::uint16_t>(part + 1), block);
        at += part;
    }
    GifPutByte(stream, 0);
}

void GifWriteFrameImage(AnimationStream& stream, const GifScreenDefaults& screen, std::uint16_t left,
                        std::uint16_t top, std::uint16_t width, std::uint16_t height, const PixelWindow& pixels) {
    // The null table is never read, because the local table flag is 0.
    GifWriteImage(stream, screen, left, top, width, height, screen.interlace, 0, 0, nullptr, pixels);
}

void GifWriteTrailer(AnimationStream& stream) { GifPutByte(stream, kGifTrailer); }
