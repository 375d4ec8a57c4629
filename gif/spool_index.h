// Where the spooled stream's bytes lie in the spool file: built by the writer
// as it queues records and by the recovery scan as it reads them, and used to
// copy the spooled bytes back out when the animation is saved.
#pragma once

#include <cstdint>
#include <span>

#include "gif/animation_stream.h"
#include "gif/spool_format.h"

// Stream bytes appended by one record, at a file position.
struct SpoolExtent {
    std::uint64_t position;
    std::uint32_t length;
};

// Bytes an overwrite record replaced.
struct SpoolPatch {
    StreamSize offset;
    std::uint8_t length;
    std::uint8_t bytes[kSpoolOverwriteMax];
};

// How far the index went at one point: enough to go back to it.
struct SpoolMark {
    std::uint32_t extents = 0;
    std::uint32_t patches = 0;
    StreamSize end = 0;
    std::uint32_t frames = 0;
    std::uint64_t filePosition = 0;
};

struct SpoolIndex {
    SpoolExtent* extents = nullptr; // in stream order, contiguous
    std::uint32_t extentCount = 0, extentCapacity = 0;
    SpoolPatch* patches = nullptr; // in stream order, none overlapping
    std::uint32_t patchCount = 0, patchCapacity = 0;
    SpoolMark now;           // after the last record taken
    SpoolMark whole;         // after the last record that ended at a frame's end
    StreamSize saved = 0;    // the size the last saved record gave
};

// Reads `into.size()` file bytes at `position`; false when it cannot.
struct SpoolReader {
    bool (*read)(void* user, std::uint64_t position, std::span<std::uint8_t> into);
    void* user;
};

// An empty index whose records begin at file position `start` (after the header).
void SpoolIndexBegin(SpoolIndex& index, std::uint64_t start);

// Makes room in the index for one more record of `kind`; false, changing
// nothing, when the heap cannot give it (the index stays as it was, and
// what it holds stays good).
bool SpoolIndexMakeRoom(SpoolIndex& index, SpoolRecordKind kind);

// Takes the record `head`, whose head lies at `now.filePosition`, into the
// index (an overwrite's `payload` is kept, an append's is only located).
// False, changing nothing, when the record does not fit what came before:
// an append elsewhere than the end, an overwrite outside the stream or
// before the previous one's end, a frame count going down; and when no room
// was made for it (SpoolIndexMakeRoom).
bool SpoolIndexTake(SpoolIndex& index, const SpoolRecordHead& head, std::span<const std::uint8_t> payload);

// Goes back to the last frame's end: the records after it are forgotten.
void SpoolIndexRollBack(SpoolIndex& index);

// Writes the stream's first `end` bytes (at most `now.end`) through `write`,
// reading them from the file with `reader` and putting the overwritten bytes
// in place. False when a read or a write fails or no buffer can be had.
bool SpoolCopy(const SpoolIndex& index, StreamSize end, const SpoolReader& reader, StreamWriteFunction write,
               void* user);

// Frees the index's tables; the index is then empty.
void SpoolIndexDispose(SpoolIndex& index);
