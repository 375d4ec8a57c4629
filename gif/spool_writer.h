// Writing the animation stream out to its spool as it grows: after every
// frame the bytes not yet spooled are queued as records, and the full blocks
// the disk has taken leave memory. The records go to a sink that writes them
// behind the recording (the platform's spool file), so the frame path only
// queues.
//
// Driving it: SpoolBegin with the sink and the recorder's info; after each
// frame (and at Stop) SpoolPump; SpoolMarkSaved after a save; SpoolEnd.
#pragma once

#include <cstdint>
#include <span>

#include "gif/animation_stream.h"
#include "gif/spool_index.h"

// Why the spool takes no more.
enum class SpoolFault : std::uint8_t {
    None,
    DiskFull, // the disk had no room for a record
    Failed,   // another write failure, or a stream the spool cannot follow
};

// Where records go: each is a few bytes the sink copies at once, followed
// by bytes of the stream's memory that stay unchanged until the sink has
// written them.
struct SpoolSink {
    // Queues one record; false, queueing nothing, when the sink has no room
    // for it now.
    bool (*queue)(void* user, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed);
    // File bytes written so far, records in the order queued.
    std::uint64_t (*written)(void* user);
    // Why writing stopped, once it has: nothing more is written then.
    SpoolFault (*fault)(void* user);
    void* user;
};

// No delay bytes that may still change.
inline constexpr StreamSize kNoHeldBytes = StreamSize(-1);
// How many bytes a held delay is.
inline constexpr std::uint32_t kHeldBytes = 2;

struct SpoolWriter {
    SpoolSink sink{};
    SpoolIndex index;           // where each queued byte lies in the file
    StreamSize spooled = 0;     // stream bytes queued
    StreamSize held = kNoHeldBytes; // queued bytes that may change still (the last frame's delay)
    std::uint32_t frames = 0;   // frames whole in the records queued
    std::uint32_t release = 0;  // first extent not yet wholly released from memory
    StreamSize releaseAt = 0;   // stream offset of that extent
    SpoolFault fault = SpoolFault::None;
    // Bytes the stream keeps in memory however much of it is written: a
    // first block leaves only when at least this many stay (0: all may go).
    StreamSize keep = 0;
};

// What a pump left undone.
enum class SpoolProgress : std::uint8_t {
    Done,  // every byte of the stream is queued
    Later, // the sink had no room: the rest waits for the next pump
    Fault, // the spool takes no more (SpoolWriter::fault says why)
};

// Starts a spool: queues the header with `info` (at most kSpoolInfoMax bytes).
// False when the sink refuses it.
bool SpoolBegin(SpoolWriter& writer, const SpoolSink& sink, std::span<const std::uint8_t> info);

// Takes up a recovered spool whose valid records end at `index.now`: the
// stream holds nothing before `index.now.end` (its base), and new records
// follow the old ones.
// The index is taken over (`index` is left empty).
void SpoolResume(SpoolWriter& writer, const SpoolSink& sink, SpoolIndex& index);

// Queues what the stream gained since the last pump, the stream then holding
// `frames` whole frames and ending at a frame's end; `held` (or kNoHeldBytes)
// is the offset of the two delay bytes the next frame may still change, which
// go as copies and, once changed, again as an overwrite. Then frees the full
// blocks the sink has written and no delay may change any more, as long as
// the stream still holds `keep` bytes without them.
SpoolProgress SpoolPump(SpoolWriter& writer, AnimationStream& stream, std::uint32_t frames, StreamSize held);

// Queues a saved record: the stream's first `size` bytes are saved.
bool SpoolMarkSaved(SpoolWriter& writer, StreamSize size);

// Forgets the spool (its index freed); the sink is the caller's to close.
void SpoolEnd(SpoolWriter& writer);
