// The animation stream: full blocks of exactly blockSize bytes in a list,
// then the current block being filled.
#include "gif/animation_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/list.h"
#include "core/memory.h"

namespace {

// Held in 64 bits so that Capacity can multiply it by a 32-bit block size without overflow.
constexpr std::uint64_t kMaxFullBlocks = std::numeric_limits<std::uint16_t>::max();

std::uint8_t* NewBlock(const AnimationStream& stream) {
    return static_cast<std::uint8_t*>(JTryAlloc(static_cast<std::int32_t>(stream.blockSize)));
}

// The last full block becomes the current one, completely used.
void ReopenLastBlock(AnimationStream& stream) {
    // JListLast selects the block that JListRemoveCurrent then takes out, so its ownership passes
    // from the list to `current`. There must be a full block, and the old `current` must already
    // be freed or null.
    JListLast(stream.fullBlocks);
    stream.current = static_cast<std::uint8_t*>(JListRemoveCurrent(stream.fullBlocks));
    stream.used = stream.blockSize;
}

// Keeps the first reason when several refusals follow each other. It returns false so that a
// caller can refuse and return in one statement.
bool Refuse(AnimationStream& stream, StreamRefusal why) {
    if (stream.refusal == StreamRefusal::None) stream.refusal = why;
    return false;
}

// Calls `visit(address, count)` for each piece of stream bytes [offset,
// offset + count) in order, across block ends. False, visiting nothing, when
// the range is not wholly held.
template <typename Visit>
bool EachPiece(const AnimationStream& stream, StreamSize offset, std::uint32_t count, Visit visit) {
    // The offset is checked against the total first, so the subtraction cannot go below zero, and
    // comparing with the remainder avoids the overflow that offset + count could have.
    if (offset < stream.base || offset > stream.totalSize || count > stream.totalSize - offset) return false;
    if (count == 0) return true;
    const StreamSize fullCount = JListCount(stream.fullBlocks);
    // With blocks of 100 bytes and base 200, offset 350 gives index 1 and 50 within it: the second
    // block still held. An index equal to fullCount means the current block.
    StreamSize index = (offset - stream.base) / stream.blockSize;
    auto within = static_cast<std::uint32_t>((offset - stream.base) % stream.blockSize);
    // Patches land near the end (the previous frame), so walk from the last block.
    std::uint8_t* block = stream.current;
    if (index < fullCount) {
        block = static_cast<std::uint8_t*>(JListLast(stream.fullBlocks));
        // The walk leaves the list positioned on the block found, and JListNext below continues
        // from there, so `visit` must not move the list's position.
        for (StreamSize i = fullCount - 1; i > index; --i)
            block = static_cast<std::uint8_t*>(JListPrevious(stream.fullBlocks));
    }
    for (;;) {
        const std::uint32_t part = std::min(count, stream.blockSize - within);
        visit(block + within, part);
        count -= part;
        if (count == 0) return true;
        within = 0;
        ++index;
        block = index < fullCount ? static_cast<std::uint8_t*>(JListNext(stream.fullBlocks)) : stream.current;
    }
}

} // namespace

void Reset(AnimationStream& stream) { ResetAt(stream, 0, kStreamBlockSize); }

// Overwrites every field without freeing anything, so blocks the stream still holds must be
// disposed of first.
void ResetAt(AnimationStream& stream, StreamSize base, std::uint32_t blockSize) {
    stream.totalSize = base;
    stream.savedSize = base;
    stream.current = nullptr;
    stream.used = 0;
    stream.blockSize = blockSize;
    stream.base = base;
    stream.refusal = StreamRefusal::None;
    stream.earlier = nullptr;
    stream.earlierUser = nullptr;
    stream.fullBlocks = JNewList();
    // An append of no bytes only opens the first block. If that fails, the refusal is recorded and
    // AppendRefused reports it.
    Append(stream, 0, nullptr);
}

bool TryReset(AnimationStream& stream) {
    stream = AnimationStream{};
    stream.fullBlocks = JTryNewList();
    if (stream.fullBlocks && Append(stream, 0, nullptr)) return true;
    Dispose(stream);
    return false;
}

// Takes all of the bytes or none. After a refusal every append fails until TruncateTo, Clear or a
// reset removes the refusal.
bool Append(AnimationStream& stream, std::uint16_t length, const void* bytes) {
    if (AppendRefused(stream)) return false;
    if (length > Capacity(stream) - stream.totalSize) return Refuse(stream, StreamRefusal::TooLarge);
    const StreamSize start = stream.totalSize;
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    std::uint32_t left = length;
    for (;;) {
        if (!stream.current) {
            stream.current = NewBlock(stream);
            stream.used = 0;
            if (!stream.current) {
                // The part already copied into the filled block goes again.
                if (stream.totalSize != start) TruncateTo(stream, start);
                // Refuse has to come after TruncateTo, which clears the refusal.
                return Refuse(stream, StreamRefusal::NoMemory);
            }
        }
        if (left == 0) return true;
        // With blocks of 100 bytes and 90 used, 25 bytes go in as 10, which fill the block and
        // move it to the list, and then 15 in a new block.
        const std::uint32_t part = std::min(left, stream.blockSize - stream.used);
        std::memcpy(stream.current + stream.used, from, part);
        stream.used += part;
        stream.totalSize += part;
        from += part;
        left -= part;
        if (stream.used == stream.blockSize) {
            if (!JListTryAppend(stream.fullBlocks, stream.current)) {
                // The filled block stays current and gives back this append's bytes.
                TruncateTo(stream, start);
                return Refuse(stream, StreamRefusal::NoMemory);
            }
            stream.current = nullptr;
            if (left == 0) return true; // the next append opens the next block
        }
    }
}

bool AppendRefused(const AnimationStream& stream) { return stream.refusal != StreamRefusal::None; }

StreamRefusal RefusalOf(const AnimationStream& stream) { return stream.refusal; }

StreamSize Capacity(const AnimationStream& stream) {
    // One byte short of 65536 blocks: the block that would be the 65536th full
    // one is never filled.
    const std::uint64_t held = (kMaxFullBlocks + 1) * stream.blockSize - 1;
    const StreamSize room = std::numeric_limits<StreamSize>::max() - stream.base;
    return stream.base + static_cast<StreamSize>(std::min<std::uint64_t>(held, room));
}

StreamSize Size(const AnimationStream& stream) { return stream.totalSize; }

// The current block is kept, empty, for the next append. The base returns to 0, so the source of
// earlier bytes is dropped too.
void Clear(AnimationStream& stream) {
    stream.totalSize = 0;
    stream.savedSize = 0;
    stream.base = 0;
    stream.refusal = StreamRefusal::None;
    stream.earlier = nullptr;
    stream.earlierUser = nullptr;
    JListClear(stream.fullBlocks, JFreeData);
    stream.used = 0;
}

// Expects a size no larger than the total. Any refusal is cleared, even when no byte is dropped,
// so appends may be tried again.
void TruncateTo(AnimationStream& stream, StreamSize size) {
    stream.refusal = StreamRefusal::None;
    // The bytes before the base are not held: they cannot be dropped.
    StreamSize drop = stream.totalSize - std::max(size, stream.base);
    if (drop == 0) return;
    // There is no current block when the last append ended exactly at a block's end.
    if (!stream.current) ReopenLastBlock(stream);
    // With blocks of 100 bytes, cutting 230 to 100 frees the block holding 30, reopens the second
    // full one and empties it. As `drop` stays above 0, a reopened block never remains completely
    // used.
    while (drop > stream.used) {
        JFree(stream.current);
        stream.totalSize -= stream.used;
        drop -= stream.used;
        ReopenLastBlock(stream);
    }
    stream.used -= static_cast<std::uint32_t>(drop);
    stream.totalSize -= drop;
}

// Writes in stream order: the bytes before the base through `earlier`, if set, then the full
// blocks, then the used part of the current one. The first failed write ends it.
bool WriteTo(const AnimationStream& stream, StreamWriteFunction write, void* user) {
    if (stream.base > 0 && stream.earlier && !stream.earlier(stream.earlierUser, stream.base, write, user)) return false;
    for (void* block = JListFirst(stream.fullBlocks); block; block = JListNext(stream.fullBlocks))
        if (!write(user, block, stream.blockSize)) return false;
    if (stream.current && stream.used > 0) return write(user, stream.current, stream.used);
    return true;
}

// EachPiece checks the whole range before the first copy, so a refused patch changes nothing.
bool PatchAt(AnimationStream& stream, StreamSize offset, const void* bytes, std::uint32_t count) {
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    return EachPiece(stream, offset, count, [&](std::uint8_t* piece, std::uint32_t part) {
        std::memcpy(piece, from, part);
        from += part;
    });
}

bool ReadAt(const AnimationStream& stream, StreamSize offset, std::span<std::uint8_t> into) {
    std::uint8_t* to = into.data();
    return EachPiece(stream, offset, static_cast<std::uint32_t>(into.size()), [&](const std::uint8_t* piece, std::uint32_t part) {
        std::memcpy(to, piece, part);
        to += part;
    });
}

std::span<const std::uint8_t> HeldPiece(const AnimationStream& stream, StreamSize offset) {
    if (offset >= stream.totalSize) return {};
    // For an offset below the base these numbers mean nothing, but EachPiece then refuses, `start`
    // stays null and the result is empty.
    const auto within = static_cast<std::uint32_t>((offset - stream.base) % stream.blockSize);
    const auto count = static_cast<std::uint32_t>(std::min<StreamSize>(stream.blockSize - within, stream.totalSize - offset));
    const std::uint8_t* start = nullptr;
    EachPiece(stream, offset, 1, [&](const std::uint8_t* piece, std::uint32_t) { start = piece; });
    return start ? std::span<const std::uint8_t>{start, count} : std::span<const std::uint8_t>{};
}

const std::uint8_t* FirstFullBlock(const AnimationStream& stream) {
    return static_cast<const std::uint8_t*>(JListFirst(stream.fullBlocks));
}

void ReleaseFirstBlock(AnimationStream& stream) {
    // JListFirst also selects the block that JListRemoveCurrent removes.
    if (!JListFirst(stream.fullBlocks)) return;
    JFree(JListRemoveCurrent(stream.fullBlocks));
    // The total stays as it is, so offsets of the remaining bytes keep their meaning.
    stream.base += stream.blockSize;
}

void SetEarlierBytes(AnimationStream& stream, StreamEarlierFunction earlier, void* user) {
    stream.earlier = earlier;
    stream.earlierUser = user;
}

void MarkSaved(AnimationStream& stream) { stream.savedSize = stream.totalSize; }

// Compares sizes only, so PatchAt does not make a stream dirty.
bool IsDirty(const AnimationStream& stream) { return stream.totalSize != stream.savedSize; }

void Dispose(AnimationStream& stream) {
    // The list is null when TryReset could not get one.
    if (stream.fullBlocks) {
        JListClear(stream.fullBlocks, JFreeData);
        JDisposeList(stream.fullBlocks);
    }
    JFree(stream.current);
    stream = AnimationStream{};
}
