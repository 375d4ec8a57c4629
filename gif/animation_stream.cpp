// The animation stream: full blocks of exactly kStreamBlockSize bytes in a
// list, then the current block being filled.
#include "gif/animation_stream.h"

#include <algorithm>
#include <cstring>

#include "core/list.h"
#include "core/memory.h"

namespace {

std::uint8_t* NewBlock() { return static_cast<std::uint8_t*>(JAlloc(kStreamBlockSize)); }

// The last full block becomes the current one, completely used.
void ReopenLastBlock(AnimationStream& stream) {
    JListLast(stream.fullBlocks);
    stream.current = static_cast<std::uint8_t*>(JListRemoveCurrent(stream.fullBlocks));
    stream.used = kStreamBlockSize;
}

} // namespace

void Reset(AnimationStream& stream) {
    stream.totalSize = 0;
    stream.savedSize = 0;
    stream.current = nullptr;
    stream.used = 0;
    stream.fullBlocks = JNewList();
    Append(stream, 0, nullptr);
}

void Append(AnimationStream& stream, std::uint16_t length, const void* bytes) {
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    std::uint32_t left = length;
    for (;;) {
        if (!stream.current) {
            stream.current = NewBlock();
            stream.used = 0;
        }
        if (left == 0) return;
        const std::uint32_t part = std::min(left, kStreamBlockSize - stream.used);
        std::memcpy(stream.current + stream.used, from, part);
        stream.used += part;
        stream.totalSize += part;
        from += part;
        left -= part;
        if (stream.used == kStreamBlockSize) {
            JListAppend(stream.fullBlocks, stream.current);
            stream.current = nullptr;
            if (left == 0) return; // the next append opens the next block
        }
    }
}

std::uint32_t Size(const AnimationStream& stream) { return stream.totalSize; }

void Clear(AnimationStream& stream) {
    stream.totalSize = 0;
    stream.savedSize = 0;
    JListClear(stream.fullBlocks, JFreeData);
    stream.used = 0;
}

void TruncateTo(AnimationStream& stream, std::uint32_t size) {
    std::uint32_t drop = stream.totalSize - size;
    if (!stream.current) ReopenLastBlock(stream);
    while (drop > stream.used) {
        JFree(stream.current);
        stream.totalSize -= stream.used;
        drop -= stream.used;
        ReopenLastBlock(stream);
    }
    stream.used -= drop;
    stream.totalSize -= drop;
}

bool WriteTo(const AnimationStream& stream, StreamWriteFunction write, void* user) {
    for (void* block = JListFirst(stream.fullBlocks); block; block = JListNext(stream.fullBlocks))
        if (!write(user, block, kStreamBlockSize)) return false;
    if (stream.current && stream.used > 0) return write(user, stream.current, stream.used);
    return true;
}

bool PatchAt(AnimationStream& stream, std::uint32_t offset, const void* bytes, std::uint32_t count) {
    if (offset > stream.totalSize || count > stream.totalSize - offset) return false;
    if (count == 0) return true;
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    const std::uint32_t fullCount = JListCount(stream.fullBlocks);
    std::uint32_t index = offset / kStreamBlockSize;
    std::uint32_t within = offset % kStreamBlockSize;
    // Patches land near the end (the previous frame), so walk from the last block.
    std::uint8_t* block = stream.current;
    if (index < fullCount) {
        block = static_cast<std::uint8_t*>(JListLast(stream.fullBlocks));
        for (std::uint32_t i = fullCount - 1; i > index; --i)
            block = static_cast<std::uint8_t*>(JListPrevious(stream.fullBlocks));
    }
    for (;;) {
        const std::uint32_t part = std::min(count, kStreamBlockSize - within);
        std::memcpy(block + within, from, part);
        from += part;
        count -= part;
        if (count == 0) return true;
        within = 0;
        ++index;
        block = index < fullCount ? static_cast<std::uint8_t*>(JListNext(stream.fullBlocks)) : stream.current;
    }
}

void MarkSaved(AnimationStream& stream) { stream.savedSize = stream.totalSize; }

bool IsDirty(const AnimationStream& stream) { return stream.totalSize != stream.savedSize; }

void Dispose(AnimationStream& stream) {
    if (stream.fullBlocks) {
        JListClear(stream.fullBlocks, JFreeData);
        JDisposeList(stream.fullBlocks);
    }
    JFree(stream.current);
    stream = AnimationStream{};
}
