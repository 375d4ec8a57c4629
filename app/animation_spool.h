// The current animation's spool: its stream written out to a file as it
// grows, so that a crash, a kill or a full memory loses nothing recorded,
// and blocks on disk may leave memory (a recording's length is then bounded
// by the disk). A spool is opened with an animation's first frame, pumped
// after every frame, pushed to the disk at Stop, marked or deleted after a
// save that leaves nothing unsaved, and deleted by New and a normal quit. At
// start a spool left by a run that ended otherwise is offered for recovery.
#pragma once

#include <cstdint>
#include <span>

#include "capture/capture_options.h"
#include "gif/spool_recovery.h"
#include "gif/spool_writer.h"

// The spool file's operations on the platform; each gets `user` back.
struct SpoolPlatform {
    void* user;
    // Creates a new spool file; false when none can be made (recording then
    // goes on in memory alone).
    bool (*create)(void* user);
    // Opens the left spool numbered `index` for reading; false when it cannot
    // (in use, unreadable); `more` is set while spools at or after `index` exist.
    bool (*openLeft)(void* user, int index, bool& more);
    // The open spool's size; all ones when it cannot be had.
    std::uint64_t (*size)(void* user);
    // Makes the open left spool writable again after its first `keep` bytes.
    bool (*resume)(void* user, std::uint64_t keep);
    // The sink of the open spool (SpoolSink's three operations).
    bool (*queue)(void* user, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed);
    std::uint64_t (*written)(void* user);
    SpoolFault (*fault)(void* user);
    // Reads written bytes of the open spool.
    bool (*read)(void* user, std::uint64_t position, std::span<std::uint8_t> into);
    // Pushes what is written to the disk once the queue is empty.
    void (*flush)(void* user);
    // Waits until every queued record is written.
    void (*drain)(void* user);
    // Closes the open spool after its queue, deleting it when `remove`.
    void (*close)(void* user, bool remove);
    // The moment now, and a moment as a local date and time into `text`.
    std::uint64_t (*now)(void* user);
    void (*formatMoment)(void* user, std::uint64_t moment, char* text, int size);
};

// Room for a moment as text: a long localised date and time, 127 UTF-16
// units of up to three UTF-8 bytes each, and the terminator.
inline constexpr int kMomentTextSize = 3 * 127 + 1;

void SetSpoolPlatform(const SpoolPlatform& platform);

// How much of the stream stays in memory once it is spooled (64 MiB unless
// set): the first blocks leave memory only past it.
void SetSpoolKeptInMemory(StreamSize bytes);

// After a frame step or test frames added `added` whole frames to the
// stream (the spool counts them, whoever added them): opens the spool when
// none is open and queues what is new. DiskFull when the disk took no more
// (the recording is to stop); Failed while the animation goes on in memory
// alone (no spool could be made, or it stopped on another failure).
SpoolFault SpoolNewFrames(std::int32_t added);

// Stop: everything recorded is queued (waiting for the writer when the queue
// is full, a bounded number of times) and goes on to the disk.
void SpoolAtStop();

// Before a save reads the stream: everything recorded is queued (as at
// Stop) and written, so the released blocks can be read back.
void SpoolBeforeSave();

// After a save that left nothing unsaved: the spool says so (or, while
// every byte is still in memory, goes, and the next frame starts a new one).
void SpoolAfterSave();

// New and a normal quit: the spool is closed and deleted (before the stream
// lets go of memory the writer may still read).
void SpoolDiscard();

// Whether a spool is open and taking records.
bool SpoolOpen();

// What a spool left by an earlier run holds, for the start-up alert.
struct LeftSpool {
    SpoolFinding finding = SpoolFinding::Nothing;
    std::uint32_t frames = 0;
    StreamSize size = 0;          // the recovered stream's bytes
    std::uint64_t moment = 0;     // when its recording began
};

// How the start-up alert is answered: Recover or Discard for a recoverable
// spool, Discard (delete) or Keep for one that cannot be recovered.
enum class LeftSpoolAnswer : std::uint8_t { Recover, Discard, Keep };
using LeftSpoolQuestion = LeftSpoolAnswer (*)(void* user, const LeftSpool& left, const char* message);

// At start: every spool left in the folder is scanned; one holding unsaved
// frames is offered (`ask` with the alert's text): Recover makes it the
// current, unsaved, untitled animation and ends the search, Discard deletes
// it; one that is not ours or damaged past every frame is offered for
// deletion; one with nothing unsaved goes without a question; one that
// could not be read through is left as it is, for the next start. Returns
// the frames recovered (0 for none).
std::int32_t RecoverLeftSpools(LeftSpoolQuestion ask, void* user);

// What the recovered animation was made from (its user name none), or null
// when its spool does not say.
const AnimationSource* RecoveredSource();

// Back to the program's start (tests): the spool closed, left on disk.
void ResetAnimationSpool();
