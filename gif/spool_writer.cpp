// The spool writer: records for the stream's new bytes, cut at block ends
// (a record borrows one block's memory) and around the delay the next frame
// may change (those bytes go as a copy, so the sink never reads memory that
// is being written).
#include "gif/spool_writer.h"

#include <algorithm>
#include <cstring>

#include "core/crc32.h"

namespace {

// A record: its head and, for small payloads, the payload itself go copied.
bool QueueRecord(SpoolWriter& w, SpoolRecordHead head, std::span<const std::uint8_t> payload, bool copy) {
    head.length = static_cast<std::uint32_t>(payload.size());
    head.payloadCrc = JCrc32(payload);
    std::uint8_t copied[kSpoolHeadSize + kSpoolOverwriteMax];
    EncodeSpoolHead(head, std::span<std::uint8_t, kSpoolHeadSize>{copied, kSpoolHeadSize});
    std::span<const std::uint8_t> borrowed = payload;
    std::size_t copiedSize = kSpoolHeadSize;
    if (copy) {
        if (!payload.empty()) std::memcpy(copied + kSpoolHeadSize, payload.data(), payload.size());
        copiedSize += payload.size();
        borrowed = {};
    }
    // Room in the index first: a record on disk that the index lacks could
    // never be read back. Without it the spool stops, the stream goes on.
    if (!SpoolIndexMakeRoom(w.index, head.kind)) {
        w.fault = SpoolFault::Failed;
        return false;
    }
    if (!w.sink.queue(w.sink.user, {copied, copiedSize}, borrowed)) return false;
    if (!SpoolIndexTake(w.index, head, payload)) w.fault = SpoolFault::Failed; // cannot happen: records go in order
    return true;
}

bool QueueOverwrite(SpoolWriter& w, const AnimationStream& stream, StreamSize offset) {
    std::uint8_t bytes[kHeldBytes];
    if (!ReadAt(stream, offset, bytes)) {
        w.fault = SpoolFault::Failed;
        return false;
    }
    const bool whole = w.index.now.end == w.index.whole.end;
    return QueueRecord(w, {SpoolRecordKind::Overwrite, whole, 0, offset, w.frames, 0}, bytes, true);
}

// Whether the sink has written stream byte `end` - 1.
bool Written(SpoolWriter& w, StreamSize end, std::uint64_t written) {
    while (w.release < w.index.extentCount && w.releaseAt + w.index.extents[w.release].length < end)
        w.releaseAt += w.index.extents[w.release++].length;
    if (w.release >= w.index.extentCount) return false;
    return written >= w.index.extents[w.release].position + (end - w.releaseAt);
}

void ReleaseWritten(SpoolWriter& w, AnimationStream& stream, StreamSize held) {
    const std::uint64_t written = w.sink.written(w.sink.user);
    // A block stays while a delay in it may change or is not yet spooled again.
    const StreamSize limit = std::min({w.spooled, held, w.held});
    while (FirstFullBlock(stream) && Size(stream) - stream.base >= w.keep + stream.blockSize) {
        const StreamSize end = stream.base + stream.blockSize;
        if (end > limit || !Written(w, end, written)) break;
        ReleaseFirstBlock(stream);
    }
}

} // namespace

bool SpoolBegin(SpoolWriter& writer, const SpoolSink& sink, std::span<const std::uint8_t> info) {
    SpoolEnd(writer);
    writer.sink = sink;
    std::uint8_t header[kSpoolHeaderSize + kSpoolInfoMax];
    const std::uint32_t size = EncodeSpoolHeader(info.first(std::min<std::size_t>(info.size(), kSpoolInfoMax)), header);
    if (!sink.queue(sink.user, {header, size}, {})) return false;
    SpoolIndexBegin(writer.index, size);
    return true;
}

void SpoolResume(SpoolWriter& writer, const SpoolSink& sink, SpoolIndex& index) {
    SpoolEnd(writer);
    writer.sink = sink;
    writer.index = index;
    index = SpoolIndex{};
    writer.spooled = writer.index.now.end;
    writer.frames = writer.index.now.frames;
}

SpoolProgress SpoolPump(SpoolWriter& writer, AnimationStream& stream, std::uint32_t frames, StreamSize held) {
    SpoolWriter& w = writer;
    if (w.fault == SpoolFault::None) w.fault = w.sink.fault(w.sink.user);
    // Bytes taken back behind the spool cannot be followed: the records are
    // never rewritten.
    if (w.fault == SpoolFault::None && Size(stream) < w.spooled) w.fault = SpoolFault::Failed;
    if (w.fault != SpoolFault::None) return SpoolProgress::Fault;

    if (w.held != kNoHeldBytes && w.held != held) {
        if (!QueueOverwrite(w, stream, w.held))
            return w.fault == SpoolFault::None ? SpoolProgress::Later : SpoolProgress::Fault;
        w.held = kNoHeldBytes;
    }
    const StreamSize size = Size(stream);
    while (w.spooled < size) {
        std::span<const std::uint8_t> piece = HeldPiece(stream, w.spooled);
        if (piece.empty()) {
            w.fault = SpoolFault::Failed;
            return SpoolProgress::Fault;
        }
        bool copy = false;
        std::uint8_t delay[kHeldBytes];
        if (held != kNoHeldBytes && held >= w.spooled && held < w.spooled + piece.size()) {
            if (held > w.spooled) {
                piece = piece.first(held - w.spooled);
            } else {
                // The delay may lie across a block end: read it whole.
                const std::size_t count = std::min<StreamSize>(kHeldBytes, size - held);
                ReadAt(stream, held, {delay, count});
                piece = {delay, count};
                copy = true;
            }
        }
        const StreamSize end = w.spooled + piece.size();
        const bool whole = end == size;
        if (!QueueRecord(w, {SpoolRecordKind::Append, whole, 0, w.spooled, whole ? frames : w.frames, 0}, piece, copy))
            return w.fault == SpoolFault::None ? SpoolProgress::Later : SpoolProgress::Fault;
        w.spooled = end;
        if (whole) w.frames = frames;
        if (copy) w.held = held;
    }
    ReleaseWritten(w, stream, held);
    return w.fault == SpoolFault::None ? SpoolProgress::Done : SpoolProgress::Fault;
}

bool SpoolMarkSaved(SpoolWriter& writer, StreamSize size) {
    const bool whole = writer.index.now.end == writer.index.whole.end;
    return QueueRecord(writer, {SpoolRecordKind::Saved, whole, 0, std::min(size, writer.spooled), writer.frames, 0}, {},
                       true);
}

void SpoolEnd(SpoolWriter& writer) {
    SpoolIndexDispose(writer.index);
    writer = SpoolWriter{};
}
