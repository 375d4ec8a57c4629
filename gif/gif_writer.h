// Writers of the GIF89a blocks, each appending its block to the stream at
// once. They do not check their arguments: the limits are the caller's.
#pragma once

#include <cstdint>

#include "gif/animation_stream.h"
#include "gif/pixel_window.h"

// Offset of the 2 delay bytes within a graphic control extension.
constexpr std::uint32_t kGifDelayOffset = 4;

// Bytes of the header before the global colour table.
constexpr std::uint32_t kGifScreenHeaderSize = 13;

// The byte that ends a GIF file.
constexpr std::uint8_t kGifTrailer = 0x3B;

void GifPutByte(AnimationStream& stream, std::uint8_t value);

// `count` (at most 256) red, green, blue triples, in one append.
void GifPutColourTable(AnimationStream& stream, std::uint16_t count, const std::uint8_t* rgb);

// What a screen decides for the frame images written under it.
struct GifScreenDefaults {
    std::uint8_t interlace = 0;   // the descriptor's interlace flag
    std::uint8_t minCodeSize = 2; // the screen's bits per pixel, at least 2
};

// The 13-byte header, then the global table of 2^bitsPerPixel entries when
// `globalTable` is not null. Returns `interlace` and the minimum code size
// (bitsPerPixel, at least 2) for the frame images of this screen.
GifScreenDefaults GifWriteScreen(AnimationStream& stream, std::uint16_t width, std::uint16_t height,
                                 std::uint8_t interlace, std::uint8_t background, std::uint8_t bitsPerPixel,
                                 const std::uint8_t* globalTable);

// The looping extension (repeat forever) when `on`.
void GifWriteLoop(AnimationStream& stream, bool on);

// A comment extension holding the zero-terminated `text`, in data sub-blocks
// of at most 255 bytes.
void GifWriteComment(AnimationStream& stream, const char* text);

// The 8-byte graphic control extension (disposal: do not dispose). Returns
// the stream offset of its 2 delay bytes, so a later frame can patch them.
StreamSize GifWriteGraphicControl(AnimationStream& stream, std::uint8_t transparent,
                                     std::uint16_t delay, std::uint8_t transparentIndex);

// Image descriptor, the local table (2^bitsPerPixel entries) when `localTable`
// is not 0, the minimum code size (without a local table the `screen`'s),
// the LZW data of width x height pixels of `pixels`, and the block
// terminator. Rows are always written in order, so `interlace` only sets the
// descriptor's flag; the recorder passes 0.
void GifWriteImage(AnimationStream& stream, const GifScreenDefaults& screen, std::uint16_t left,
                   std::uint16_t top, std::uint16_t width, std::uint16_t height, std::uint8_t interlace,
                   std::uint8_t localTable, std::uint8_t bitsPerPixel, const std::uint8_t* table,
                   const PixelWindow& pixels);

// An image already compressed: the descriptor (no local table, no
// interlace), `minCodeSize`, the `count` code bytes in sub-blocks of 255,
// and the block terminator.
void GifWriteCodedImage(AnimationStream& stream, std::uint16_t left, std::uint16_t top, std::uint16_t width,
                        std::uint16_t height, std::uint8_t minCodeSize, const std::uint8_t* codes, std::uint32_t count);

// GifWriteImage with the `screen` defaults and no local table.
void GifWriteFrameImage(AnimationStream& stream, const GifScreenDefaults& screen, std::uint16_t left,
                        std::uint16_t top, std::uint16_t width, std::uint16_t height, const PixelWindow& pixels);

// The trailer byte kGifTrailer.
void GifWriteTrailer(AnimationStream& stream);
