/*
 * Turns a stream into a byte vector, and reads GIF bytes in two unrelated ways: giflib decodes
 * them through a memory-backed read callback, and a hand-written walk follows the block structure
 * with a single cursor. Both readers give an empty result on failure and put the reason in an
 * output argument.
 */
#include "tests/gif/gif_check.h"

#include <cstring>

#include "gif/animation_stream.h"

namespace {

// Write callback for StreamBytes; it accepts every piece, so it never makes WriteTo stop early.
bool Collect(void* user, const void* bytes, std::uint32_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(user);
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    out->insert(out->end(), from, from + count);
    return true;
}

struct MemoryReader {
    std::span<const std::uint8_t> file;
    std::size_t at = 0;
};

int ReadMemory(GifFileType* gif, GifByteType* into, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    // Limited to what is left, so `at` never passes the end. At the end of the file the count
    // comes back short or zero, which giflib takes as a read error.
    const std::size_t n = std::min<std::size_t>(count, reader->file.size() - reader->at);
    std::memcpy(into, reader->file.data() + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

GifBlock NewBlock(GifBlock::Kind kind, std::size_t offset) {
    GifBlock block;
    block.kind = kind;
    block.offset = offset;
    return block;
}

} // namespace

std::vector<std::uint8_t> StreamBytes(const AnimationStream& stream) {
    std::vector<std::uint8_t> bytes;
    WriteTo(stream, Collect, &bytes);
    return bytes;
}

// Closing also frees the images giflib decoded, so pixel pointers are valid only while the
// DecodedGif lives.
void GifCloser::operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }

DecodedGif DecodeWithGiflib(std::span<const std::uint8_t> file, int* error) {
    // Declared before `gif`, so it is still alive when an early return closes the file.
    MemoryReader reader{file};
    int openError = 0;
    DecodedGif gif(DGifOpen(&reader, ReadMemory, &openError));
    if (!gif) {
        if (error) *error = openError;
        return nullptr;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        if (error) *error = gif->Error;
        return nullptr;
    }
    gif->UserData = nullptr; // the reader lives on this stack frame only
    if (error) *error = 0;
    return gif;
}

// `problem` must not be null, since every failure writes through it; on success it is left
// untouched.
std::vector<GifBlock> WalkGifBlocks(std::span<const std::uint8_t> file, std::string* problem) {
    std::vector<GifBlock> blocks;
    std::size_t at = 0;
    auto fail = [&](const std::string& why) {
        *problem = why + " at offset " + std::to_string(at);
        return std::vector<GifBlock>{};
    };
    // The subtraction cannot wrap, because `at` moves forward only over bytes already checked to
    // exist.
    auto have = [&](std::size_t n) { return file.size() - at >= n; };
    // Reads sub-blocks up to and including the terminator into `block`.
    auto subBlocks = [&](GifBlock& block) {
        // The bytes 03 a b c 00 record one size of 3 and three data bytes, and leave `at` just
        // after the zero.
        for (;;) {
            if (!have(1)) return false;
            const std::size_t length = file[at++];
            if (length == 0) return true;
            if (!have(length)) return false;
            block.subBlockSizes.push_back(length);
            block.data.insert(block.data.end(), file.begin() + at, file.begin() + at + length);
            at += length;
        }
    };
    // Six signature bytes and a seven-byte screen descriptor; the length is tested first so that
    // the comparison stays inside the file.
    if (!have(13) || std::memcmp(file.data(), "GIF89a", 6) != 0) return fail("no GIF89a header");
    const std::uint8_t screenPacked = file[10];
    blocks.push_back(NewBlock(GifBlock::Kind::Header, 0));
    at = 13;
    if (screenPacked & 0x80) {
        // The low three bits hold the table's bit depth less one: 0 gives 2 colours in 6 bytes, 7
        // gives 256 in 768.
        const std::size_t table = 3u << ((screenPacked & 7) + 1);
        if (!have(table)) return fail("short global colour table");
        at += table;
    }
    for (;;) {
        if (!have(1)) return fail("no trailer");
        // Kept before the introducer is consumed, so each block's offset points at its introducer.
        const std::size_t start = at;
        const std::uint8_t introducer = file[at++];
        if (introducer == 0x3B) {
            if (at != file.size()) return fail("bytes after the trailer");
            blocks.push_back(NewBlock(GifBlock::Kind::Trailer, start));
            return blocks;
        }
        if (introducer == 0x21) {
            GifBlock block = NewBlock(GifBlock::Kind::Extension, start);
            if (!have(1)) return fail("short extension");
            block.label = file[at++];
            if (!subBlocks(block)) return fail("unterminated extension");
            blocks.push_back(std::move(block));
        } else if (introducer == 0x2C) {
            GifBlock block = NewBlock(GifBlock::Kind::Image, start);
            if (!have(9)) return fail("short image descriptor");
            // The flags are the last of the descriptor's nine bytes, after four 16-bit position
            // and size fields.
            const std::uint8_t packed = file[at + 8];
            at += 9;
            if (packed & 0x80) {
                const std::size_t table = 3u << ((packed & 7) + 1);
                if (!have(table)) return fail("short local colour table");
                at += table;
            }
            if (!have(1)) return fail("no minimum code size");
            block.minCodeSize = file[at++];
            // GIF uses a minimum of 2 even for two-colour images, and 8 covers 256 colours.
            if (block.minCodeSize < 2 || block.minCodeSize > 8) return fail("bad minimum code size");
            if (!subBlocks(block)) return fail("unterminated image data");
            if (block.subBlockSizes.empty()) return fail("image without data");
            blocks.push_back(std::move(block));
        } else {
            // Steps back so that the message gives the offset of the unknown byte itself.
            --at;
            return fail("unknown block");
        }
    }
}
