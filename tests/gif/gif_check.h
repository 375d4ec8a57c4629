// Independent checks of written GIF files: decoding with giflib, and a block
// walk that checks every header, extension and sub-block length.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gif_lib.h>

struct AnimationStream;

// The stream's bytes as WriteTo hands them out.
std::vector<std::uint8_t> StreamBytes(const AnimationStream& stream);

struct GifCloser {
    void operator()(GifFileType* gif) const;
};
using DecodedGif = std::unique_ptr<GifFileType, GifCloser>;

// The whole file decoded by giflib (DGifSlurp), or null with `error` set.
DecodedGif DecodeWithGiflib(std::span<const std::uint8_t> file, int* error = nullptr);

// One top-level block of a GIF file.
struct GifBlock {
    enum class Kind { Header, Extension, Image, Trailer } kind = Kind::Header;
    std::size_t offset = 0;                  // of the block's first byte
    std::uint8_t label = 0;                  // extension label
    std::uint8_t minCodeSize = 0;            // image
    std::vector<std::size_t> subBlockSizes;  // data sub-blocks, terminator excluded
    std::vector<std::uint8_t> data;          // the sub-blocks' data, joined
};

// Splits a file into its blocks, checking the header, the colour tables, that
// every sub-block holds 1 to 255 bytes and ends with a terminator, and that
// the trailer is the last byte. Empty with `problem` set when malformed.
std::vector<GifBlock> WalkGifBlocks(std::span<const std::uint8_t> file, std::string* problem);
