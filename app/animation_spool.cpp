#include "app/animation_spool.h"

#include <cstring>

#include "app/animation.h"
#include "app/animation_source.h"
#include "app/byte_size.h"
#include "app/recording.h"
#include "capture/capture.h"
#include "core/format.h"
#include "core/strings.h"
#include "core/text.h"
#include "gif/spool_recovery.h"

namespace {

// The recorder's info in the spool's header: a version, when the recording
// began (the platform's moment), and what the animation was made from (its
// area, recording size, cursor overlay and looping), so that recording can
// go on into it once recovered.
constexpr std::uint8_t kInfoVersion = 1;
constexpr std::uint32_t kInfoSize = 20;
constexpr int kMaxLeftSpools = 256;
// The stream stays in memory up to this size, spooled as it grows: the size
// pass of the save reads it there; past it the first blocks leave memory and
// the save writes the animation as recorded.
constexpr StreamSize kKeptInMemory = 64u * 1024 * 1024;
// At Stop and before a save the queue is refilled as the writer empties it,
// so that all that was recorded reaches the disk before the program sits
// idle; at most this many times, each a wait for the records queued (a slow
// disk cannot keep the panel waiting long).
constexpr int kRefills = 8;

struct SpoolState {
    SpoolPlatform platform{};
    SpoolWriter writer;
    bool open = false;      // a spool file is open (for writing, or only for reading once it failed)
    bool taking = false;    // records go to it
    bool failed = false;    // this animation's spool failed or could not be made: it goes on in memory
    std::int32_t frames = 0; // whole frames in the stream, counted here
    StreamSize keep = kKeptInMemory;
    bool sourceKnown = false; // of the recovered animation
    AnimationSource source{};
};

SpoolState state;

bool Queue(void* user, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed) {
    return state.platform.queue(user, copied, borrowed);
}
std::uint64_t Written(void* user) { return state.platform.written(user); }
SpoolFault Fault(void* user) { return state.platform.fault(user); }

SpoolSink Sink() { return {Queue, Written, Fault, state.platform.user}; }
SpoolReader Reader() { return {state.platform.read, state.platform.user}; }

// The stream's released bytes come back from the spool.
bool Earlier(void*, StreamSize end, StreamWriteFunction write, void* user) {
    return SpoolCopy(state.writer.index, end, Reader(), write, user);
}

void Close(bool remove) {
    if (state.open) state.platform.close(state.platform.user, remove);
    SpoolEnd(state.writer);
    SetEarlierBytes(animationStream, nullptr, nullptr);
    state.open = state.taking = false;
}

bool Begin() {
    SpoolPlatform& p = state.platform;
    if (!p.create || state.failed) return false;
    if (!p.create(p.user)) {
        state.failed = true;
        return false;
    }
    state.open = true;
    std::uint8_t info[kInfoSize] = {kInfoVersion};
    const std::uint64_t moment = p.now(p.user);
    for (int i = 0; i < 8; ++i) info[1 + i] = static_cast<std::uint8_t>(moment >> (8 * i));
    const AnimationSource source = CurrentAnimationSource();
    const std::int16_t sides[4] = {source.area.top, source.area.left, source.area.bottom, source.area.right};
    for (int i = 0; i < 4; ++i) {
        info[9 + 2 * i] = static_cast<std::uint8_t>(sides[i]);
        info[10 + 2 * i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(sides[i]) >> 8);
    }
    info[17] = static_cast<std::uint8_t>(source.recordingSize);
    info[18] = source.overlayCursor ? 1 : 0;
    info[19] = source.loop ? 1 : 0;
    if (!SpoolBegin(state.writer, Sink(), info)) {
        Close(true);
        state.failed = true;
        return false;
    }
    SetEarlierBytes(animationStream, Earlier, nullptr);
    state.writer.keep = state.keep;
    state.taking = true;
    return true;
}

// Queues what the stream gained, with its frame count and the delay bytes
// the next frame may still change.
SpoolProgress Pump() {
    const CaptureState& cs = captureState;
    const StreamSize held = cs.firstFrameDone ? cs.lastDelayOffset : kNoHeldBytes;
    const SpoolProgress progress =
        SpoolPump(state.writer, animationStream, static_cast<std::uint32_t>(state.frames), held);
    // A spool that took no more keeps what it has for the save; the
    // animation goes on in memory alone.
    if (progress == SpoolProgress::Fault) {
        state.taking = false;
        state.failed = true;
    }
    return progress;
}

// What the animation was made from; false for an info that does not say.
bool SourceOf(const SpoolScan& scan, AnimationSource& source) {
    const std::uint8_t* info = scan.info;
    if (scan.infoSize < kInfoSize || info[0] != kInfoVersion || info[17] > std::uint8_t(RecordingSize::Full))
        return false;
    std::int16_t sides[4];
    for (int i = 0; i < 4; ++i) sides[i] = static_cast<std::int16_t>(info[9 + 2 * i] | info[10 + 2 * i] << 8);
    source = {{sides[0], sides[1], sides[2], sides[3]}, static_cast<RecordingSize>(info[17]), info[18] != 0,
              info[19] != 0, nullptr};
    return true;
}

std::uint64_t MomentOf(const SpoolScan& scan) {
    if (scan.infoSize < kInfoSize || scan.info[0] != kInfoVersion) return 0;
    std::uint64_t moment = 0;
    for (int i = 0; i < 8; ++i) moment |= std::uint64_t{scan.info[1 + i]} << (8 * i);
    return moment;
}

// The open left spool becomes the current animation: nothing of it in
// memory, every byte read back from the spool, records appended after its
// last whole frame when the file can be written again.
void Adopt(SpoolScan& scan) {
    SpoolPlatform& p = state.platform;
    const SpoolMark whole = scan.index.now;
    const bool writable = p.resume(p.user, whole.filePosition);
    Dispose(animationStream);
    ResetAt(animationStream, whole.end, kStreamBlockSize);
    animationStream.savedSize = scan.index.saved;
    SpoolResume(state.writer, Sink(), scan.index);
    state.writer.keep = state.keep;
    SetEarlierBytes(animationStream, Earlier, nullptr);
    state.open = true;
    state.taking = writable;
    state.failed = !writable;
    state.frames = static_cast<std::int32_t>(whole.frames);
    state.sourceKnown = SourceOf(scan, state.source);
}

char* FoundMessage(const LeftSpool& left) {
    char when[kMomentTextSize] = "";
    state.platform.formatMoment(state.platform.user, left.moment, when, sizeof when);
    char size[kByteSizeTextSize];
    FormatByteSize(left.size, size);
    return JFormat(AppText(Text::SpoolFound), when, static_cast<std::int32_t>(left.frames), size);
}

// Queues all the stream holds unspooled, waiting for the writer while the
// queue is full.
void QueueAll() {
    SpoolPlatform& p = state.platform;
    for (int refill = 0; Pump() == SpoolProgress::Later && refill < kRefills; ++refill) p.drain(p.user);
}

} // namespace

void SetSpoolPlatform(const SpoolPlatform& platform) { state.platform = platform; }

void SetSpoolKeptInMemory(StreamSize bytes) { state.keep = bytes; }

SpoolFault SpoolNewFrames(std::int32_t added) {
    state.frames += added;
    if (!state.platform.create) return SpoolFault::None; // no spool on this platform
    if (!state.taking && !Begin()) return SpoolFault::Failed;
    if (Pump() != SpoolProgress::Fault) return SpoolFault::None;
    return state.writer.fault == SpoolFault::DiskFull ? SpoolFault::DiskFull : SpoolFault::Failed;
}

void SpoolAtStop() {
    if (!state.taking) return;
    QueueAll();
    state.platform.flush(state.platform.user);
}

void SpoolBeforeSave() {
    if (state.taking) QueueAll();
    if (state.open) state.platform.drain(state.platform.user);
}

void SpoolAfterSave() {
    if (!state.open) return;
    // Every byte still in memory: the spool has nothing the save did not
    // keep, and the next frame begins a new one.
    if (animationStream.base == 0) {
        Close(true);
        state.failed = false;
        return;
    }
    if (state.taking && SpoolMarkSaved(state.writer, Size(animationStream))) state.platform.flush(state.platform.user);
}

void SpoolDiscard() {
    Close(true);
    state.failed = false;
    state.frames = 0;
}

bool SpoolOpen() { return state.taking; }

std::int32_t RecoverLeftSpools(LeftSpoolQuestion ask, void* user) {
    SpoolPlatform& p = state.platform;
    if (!p.openLeft) return 0;
    // Bounded, should a spool neither open nor go away.
    for (int index = 0, tries = 0; tries < kMaxLeftSpools; ++tries) {
        bool more = false;
        if (!p.openLeft(p.user, index, more)) {
            if (!more) return 0;
            ++index; // in use by a running copy, or unreadable: left alone
            continue;
        }
        SpoolScan scan;
        ScanSpool(Reader(), p.size(p.user), scan);
        const LeftSpool left{scan.finding, scan.index.now.frames, scan.index.now.end, MomentOf(scan)};
        if (left.finding == SpoolFinding::Unreadable) {
            // Not read through (a read failed, memory ran short): nothing is
            // known against it, so it stays whole for the next start.
            SpoolIndexDispose(scan.index);
            p.close(p.user, false);
            ++index;
            continue;
        }
        LeftSpoolAnswer answer = LeftSpoolAnswer::Discard;
        if (left.finding == SpoolFinding::Recoverable) {
            char* message = FoundMessage(left);
            answer = ask(user, left, message);
            JStrFree(message);
        } else if (left.finding != SpoolFinding::Nothing) {
            answer = ask(user, left, AppText(Text::SpoolNotRecoverable));
        }
        if (answer == LeftSpoolAnswer::Recover && left.finding == SpoolFinding::Recoverable) {
            Adopt(scan);
            return state.frames;
        }
        SpoolIndexDispose(scan.index);
        const bool remove = answer != LeftSpoolAnswer::Keep;
        p.close(p.user, remove);
        if (!remove) ++index; // a deleted one's place goes to the next
    }
    return 0;
}

const AnimationSource* RecoveredSource() { return state.sourceKnown ? &state.source : nullptr; }

void ResetAnimationSpool() {
    Close(false);
    state = SpoolState{};
    state.keep = kKeptInMemory;
}
