// The spool's index: one extent per append, the overwrites in stream order.
#include "gif/spool_index.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"

namespace {

constexpr std::uint32_t kCopyBuffer = 64 * 1024;

// Room for one more element, growing by half; false, the table unchanged,
// when the heap has no room or the table would pass what a block can hold.
// A long recording's index is a run-time fault, never the program's end.
template <typename T> bool Reserve(T*& table, std::uint32_t count, std::uint32_t& capacity) {
    if (count < capacity) return true;
    // Keeps the byte count within the signed 32-bit size that JTryAlloc is given.
    constexpr std::uint64_t kMost = std::uint64_t{INT32_MAX} / sizeof(T);
    // Capacities run 64, 96, 144, 216 and so on, so entries are seldom copied.
    const std::uint64_t wanted = capacity < 64 ? 64 : std::uint64_t{capacity} + capacity / 2;
    const std::uint64_t grown = std::min(wanted, kMost);
    // At the cap `grown` equals `count`, which leaves no room for another element.
    if (grown <= count) return false;
    auto* bigger = static_cast<T*>(JTryAlloc(static_cast<std::int32_t>(grown * sizeof(T))));
    if (!bigger) return false;
    if (count > 0) std::memcpy(bigger, table, count * sizeof(T));
    JFree(table);
    table = bigger;
    capacity = static_cast<std::uint32_t>(grown);
    return true;
}

bool TakeAppend(SpoolIndex& index, const SpoolRecordHead& head) {
    // Compares the length with what is left of the offset's range instead of adding first, so the
    // sum cannot wrap round.
    if (head.offset != index.now.end || head.length > StreamSize(-1) - head.offset) return false;
    // An empty append needs no extent and succeeds even with a full table; SpoolIndexTake still
    // records its frame count.
    if (head.length > 0) {
        if (index.extentCount >= index.extentCapacity) return false; // SpoolIndexMakeRoom first
        // `now.filePosition` is still the place of this record's head, since SpoolIndexTake moves
        // it on only afterwards. With 10 info bytes the first head lies at 26 and its payload at
        // 58.
        index.extents[index.extentCount++] = {index.now.filePosition + kSpoolHeadSize, head.length};
        index.now.end += head.length;
    }
    return true;
}

bool TakeOverwrite(SpoolIndex& index, const SpoolRecordHead& head, std::span<const std::uint8_t> payload) {
    if (head.length == 0 || head.length > kSpoolOverwriteMax || payload.size() != head.length) return false;
    // The first test keeps the subtraction in the second from going below zero.
    if (head.offset > index.now.end || head.length > index.now.end - head.offset) return false;
    if (index.patchCount > 0) {
        const SpoolPatch& last = index.patches[index.patchCount - 1];
        // Touching is allowed, overlapping is not: after a patch of 2 bytes at 100 the next may
        // start at 102. ApplyPatches needs this order to get by with one forward pass.
        if (head.offset < last.offset + last.length) return false;
    }
    if (index.patchCount >= index.patchCapacity) return false; // SpoolIndexMakeRoom first
    SpoolPatch& patch = index.patches[index.patchCount++];
    patch.offset = head.offset;
    patch.length = static_cast<std::uint8_t>(head.length);
    std::memcpy(patch.bytes, payload.data(), head.length);
    return true;
}

// Puts the patches that fall into stream bytes [at, at + chunk.size()) into
// `chunk`, from patch `next` on; returns the first patch not wholly used.
std::uint32_t ApplyPatches(const SpoolIndex& index, std::uint32_t next, StreamSize at, std::span<std::uint8_t> chunk) {
    const StreamSize to = at + chunk.size();
    for (; next < index.patchCount; ++next) {
        const SpoolPatch& p = index.patches[next];
        if (p.offset >= to) break;
        // Clips the patch to the chunk. For a chunk at 65536, a 2-byte patch at 65535 gives `from`
        // 65536 and `till` 65537, so its second byte lands in chunk[0]; the first went into the
        // chunk before.
        const StreamSize from = std::max(p.offset, at), till = std::min<StreamSize>(p.offset + p.length, to);
        if (from < till) std::memcpy(chunk.data() + (from - at), p.bytes + (from - p.offset), till - from);
        if (p.offset + p.length > to) break; // its rest goes into the next chunk
    }
    return next;
}

} // namespace

void SpoolIndexBegin(SpoolIndex& index, std::uint64_t start) {
    SpoolIndexDispose(index);
    index.now.filePosition = start;
    // With `whole` set to the start, a rollback before any frame has ended gives an empty index at
    // the first record's position.
    index.whole = index.now;
}

// Kept apart from SpoolIndexTake so that the writer can grow the table before it queues a record,
// when a refusal still leaves file and index in step.
bool SpoolIndexMakeRoom(SpoolIndex& index, SpoolRecordKind kind) {
    switch (kind) {
    case SpoolRecordKind::Append: return Reserve(index.extents, index.extentCount, index.extentCapacity);
    case SpoolRecordKind::Overwrite: return Reserve(index.patches, index.patchCount, index.patchCapacity);
    case SpoolRecordKind::Saved: return true;
    }
    return true;
}

bool SpoolIndexTake(SpoolIndex& index, const SpoolRecordHead& head, std::span<const std::uint8_t> payload) {
    // An equal count is fine: appends that stop inside a frame repeat the count of the frames
    // before it.
    if (head.frames < index.now.frames) return false;
    bool taken = false;
    switch (head.kind) {
    case SpoolRecordKind::Append: taken = TakeAppend(index, head); break;
    case SpoolRecordKind::Overwrite: taken = TakeOverwrite(index, head, payload); break;
    case SpoolRecordKind::Saved:
        taken = head.length == 0 && head.offset <= index.now.end;
        if (taken) index.saved = head.offset;
        break;
    }
    // The steps above change nothing when they refuse, so the index still stands after the
    // previous record.
    if (!taken) return false;
    index.now.frames = head.frames;
    index.now.filePosition += kSpoolHeadSize + head.length;
    index.now.extents = index.extentCount;
    index.now.patches = index.patchCount;
    // Copied once `now` is complete, so the mark includes this record and its file position is
    // where the next head goes.
    if (head.frameEnd) index.whole = index.now;
    return true;
}

// Only the counts go back. The tables keep their capacity, and later records write over the
// dropped entries.
void SpoolIndexRollBack(SpoolIndex& index) {
    index.now = index.whole;
    index.extentCount = index.whole.extents;
    index.patchCount = index.whole.patches;
    // A saved size may reach past the last frame's end: with 900 saved and 700 bytes left it
    // becomes 700.
    index.saved = std::min(index.saved, index.now.end);
}

bool SpoolCopy(const SpoolIndex& index, StreamSize end, const SpoolReader& reader, StreamWriteFunction write,
               void* user) {
    if (end == 0) return true;
    auto* buffer = static_cast<std::uint8_t*>(JTryAlloc(kCopyBuffer));
    if (!buffer) return false;
    bool ok = true;
    StreamSize at = 0;
    std::uint32_t patch = 0;
    for (std::uint32_t e = 0; ok && e < index.extentCount && at < end; ++e) {
        // Extents hold no stream offset; `at`, the sum of the lengths copied so far, supplies it,
        // which relies on their being contiguous and in order.
        const SpoolExtent& extent = index.extents[e];
        const StreamSize extentEnd = std::min<StreamSize>(at + extent.length, end);
        for (std::uint64_t position = extent.position; ok && at < extentEnd;) {
            // An extent of 100000 bytes goes out as chunks of 65536 and 34464.
            const auto count = static_cast<std::uint32_t>(std::min<StreamSize>(kCopyBuffer, extentEnd - at));
            const std::span<std::uint8_t> chunk{buffer, count};
            ok = reader.read(reader.user, position, chunk);
            if (ok) {
                // The file still holds the bytes as first appended, so overwrites are laid over
                // each chunk before it is written. `patch` carries over because `at` only rises.
                patch = ApplyPatches(index, patch, at, chunk);
                ok = write(user, buffer, count);
            }
            position += count;
            at += count;
        }
    }
    JFree(buffer);
    // `at` moves on even after a failed read or write, so `ok` is needed too. An `end` beyond the
    // extents gives false, though the bytes before it have been written.
    return ok && at == end;
}

void SpoolIndexDispose(SpoolIndex& index) {
    JFree(index.extents);
    JFree(index.patches);
    // Clears the pointers, counts and marks together, so no freed table stays reachable through
    // this index.
    index = SpoolIndex{};
}
