// The animation's GIF bytes, held in memory in fixed blocks while recording.
// Filled blocks are never moved again, so an append copies only new bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct JList;

// Byte counts and offsets in the stream: 64 bits in every build, so that a
// recording whose first blocks live in its spool passes 4 GiB in the 32-bit
// program too (memory holds only the blocks after the base).
using StreamSize = std::uint64_t;

constexpr std::uint32_t kStreamBlockSize = 200000;

// Why the stream took no more bytes.
enum class StreamRefusal : std::uint8_t {
    None,
    TooLarge, // past Capacity()
    NoMemory, // the next block could not be had
};

// Receives the stream's bytes; true only when all `count` bytes were written.
using StreamWriteFunction = bool (*)(void* user, const void* bytes, std::uint32_t count);

// Writes the stream's first `end` bytes, which it no longer holds, through
// `write`; true only when all were written.
using StreamEarlierFunction = bool (*)(void* user, StreamSize end, StreamWriteFunction write, void* writeUser);

struct AnimationStream {
    StreamSize totalSize = 0;
    StreamSize savedSize = 0;         // total size at the last save or clear
    JList* fullBlocks = nullptr;      // completely filled blocks, in stream order
    std::uint8_t* current = nullptr;  // the block after the full ones, or none
    std::uint32_t used = 0;           // bytes filled in `current`
    std::uint32_t blockSize = kStreamBlockSize;
    StreamSize base = 0;              // offset of the first byte held (0 but in tests)
    StreamRefusal refusal = StreamRefusal::None; // of the first append refused since the last Reset, Clear or TruncateTo
    // Where the bytes before the base are kept once released (the spool), or none.
    StreamEarlierFunction earlier = nullptr;
    void* earlierUser = nullptr;
};


// Empties the stream (sizes 0, a new empty block list) and allocates the
// first current block. For a stream that holds nothing yet.
void Reset(AnimationStream& stream);

// Reset for a stream the program can do without (the size pass's output):
// false, the stream left empty with nothing to Dispose, when the heap cannot
// give its block list and first block.
bool TryReset(AnimationStream& stream);

// Reset with blocks of `blockSize` bytes and the first byte at offset `base`
// (Size() starts at `base`, the bytes before it are not held), so that tests
// can put a stream at its limits without holding gigabytes.
void ResetAt(AnimationStream& stream, StreamSize base, std::uint32_t blockSize);

// Appends `length` bytes at the end, splitting them at block ends. False,
// appending nothing, when the stream would grow past Capacity(), when its
// next block cannot be had (the one allocation that may fail without ending
// the program), or when an append was refused before (until TruncateTo or
// Clear), so the rest of a frame never follows a hole.
bool Append(AnimationStream& stream, std::uint16_t length, const void* bytes);

// True when an append was refused since the last Reset, Clear or TruncateTo.
bool AppendRefused(const AnimationStream& stream);

// Why: None while no append was refused since then.
StreamRefusal RefusalOf(const AnimationStream& stream);

// The largest size the stream can reach: what a StreamSize represents, and
// at most 65535 full blocks held after the base (the block list counts in
// 16 bits).
StreamSize Capacity(const AnimationStream& stream);

// Bytes in the stream.
StreamSize Size(const AnimationStream& stream);

// Sizes 0 and clean; frees every full block and keeps the current block.
void Clear(AnimationStream& stream);

// Drops every byte after the first `size` (at most Size()); appends are
// accepted again.
void TruncateTo(AnimationStream& stream, StreamSize size);

// Writes the whole stream in order, one call of `write` per block, stopping
// at the first failed write: first the bytes before the base through
// `earlier` when the stream has it, then the blocks it holds. True only when
// every write succeeded; an empty stream writes nothing and succeeds.
bool WriteTo(const AnimationStream& stream, StreamWriteFunction write, void* user);

// Overwrites `count` bytes starting at stream offset `offset` (across block
// ends if need be). False, changing nothing, when the range is not wholly
// inside the stream.
bool PatchAt(AnimationStream& stream, StreamSize offset, const void* bytes, std::uint32_t count);

// Copies `into.size()` bytes from stream offset `offset` (across block ends
// if need be). False when the range is not wholly held.
bool ReadAt(const AnimationStream& stream, StreamSize offset, std::span<std::uint8_t> into);

// The held bytes from stream offset `offset` to the end of its block or of
// the stream, whichever comes first; empty when the offset is not held.
std::span<const std::uint8_t> HeldPiece(const AnimationStream& stream, StreamSize offset);

// The first full block, or null when none is held.
const std::uint8_t* FirstFullBlock(const AnimationStream& stream);

// Frees the first full block: the base moves past it, and its bytes are
// from then on written through `earlier` (set by SetEarlierBytes). Nothing
// when no full block is held.
void ReleaseFirstBlock(AnimationStream& stream);

// Where the stream's released bytes are written from.
void SetEarlierBytes(AnimationStream& stream, StreamEarlierFunction earlier, void* user);

// The saved size becomes the total size.
void MarkSaved(AnimationStream& stream);

// True when the stream holds bytes not yet saved.
bool IsDirty(const AnimationStream& stream);

// Frees every block and the block list; the stream is then as before Reset.
// The recorder keeps its stream for the whole run; tools and tests call this.
void Dispose(AnimationStream& stream);
