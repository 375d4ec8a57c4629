// The animation's GIF bytes, held in memory in fixed blocks while recording.
// Filled blocks are never moved again, so an append copies only new bytes.
#pragma once

#include <cstdint>

struct JList;

constexpr std::uint32_t kStreamBlockSize = 200000;

struct AnimationStream {
    std::uint32_t totalSize = 0;
    std::uint32_t savedSize = 0;      // total size at the last save or clear
    JList* fullBlocks = nullptr;      // completely filled blocks, in stream order
    std::uint8_t* current = nullptr;  // the block after the full ones, or none
    std::uint32_t used = 0;           // bytes filled in `current`
};

// Receives the stream's bytes; true only when all `count` bytes were written.
using StreamWriteFunction = bool (*)(void* user, const void* bytes, std::uint32_t count);

// Empties the stream (sizes 0, a new empty block list) and allocates the
// first current block. For a stream that holds nothing yet.
void Reset(AnimationStream& stream);

// Appends `length` bytes at the end, splitting them at block ends.
void Append(AnimationStream& stream, std::uint16_t length, const void* bytes);

// Bytes in the stream.
std::uint32_t Size(const AnimationStream& stream);

// Sizes 0 and clean; frees every full block and keeps the current block.
void Clear(AnimationStream& stream);

// Drops every byte after the first `size` (at most Size()).
void TruncateTo(AnimationStream& stream, std::uint32_t size);

// Writes the whole stream in order, one call of `write` per block, stopping
// at the first failed write. True only when every write succeeded; an empty
// stream writes nothing and succeeds.
bool WriteTo(const AnimationStream& stream, StreamWriteFunction write, void* user);

// Overwrites `count` bytes starting at stream offset `offset` (across block
// ends if need be). False, changing nothing, when the range is not wholly
// inside the stream.
bool PatchAt(AnimationStream& stream, std::uint32_t offset, const void* bytes, std::uint32_t count);

// The saved size becomes the total size.
void MarkSaved(AnimationStream& stream);

// True when the stream holds bytes not yet saved.
bool IsDirty(const AnimationStream& stream);

// Frees every block and the block list; the stream is then as before Reset.
// The recorder keeps its stream for the whole run; tools and tests call this.
void Dispose(AnimationStream& stream);
