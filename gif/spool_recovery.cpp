// The recovery scan: header, then record after record while each checks out.
#include "gif/spool_recovery.h"

#include <algorithm>
#include <cstring>

#include "core/crc32.h"
#include "core/memory.h"

namespace {

constexpr std::uint32_t kScanBuffer = 64 * 1024;
constexpr std::uint8_t kGifSignature[6] = {'G', 'I', 'F', '8', '9', 'a'};

// Why the records stopped: at the file's end, at an unfinished record, at a
// record that does not check out, or at a read (or an index's growth) that
// failed, which says nothing about the file.
enum class Stop : std::uint8_t { End, Cut, Bad, Unread };

// The CRC of `length` file bytes at `position`, read through `buffer`; the
// first bytes (up to `keep.size()`) are copied into `keep`.
bool PayloadCrc(const SpoolReader& reader, std::uint64_t position, std::uint32_t length, std::span<std::uint8_t> buffer,
                std::span<std::uint8_t> keep, std::uint32_t& crc) {
    crc = 0;
    for (std::uint32_t done = 0; done < length;) {
        const std::uint32_t count = std::min<std::uint32_t>(length - done, static_cast<std::uint32_t>(buffer.size()));
        if (!reader.read(reader.user, position + done, buffer.first(count))) return false;
        if (done < keep.size())
            std::memcpy(keep.data() + done, buffer.data(), std::min<std::size_t>(count, keep.size() - done));
        crc = JCrc32(buffer.first(count), crc);
        done += count;
    }
    return true;
}

Stop ScanRecords(const SpoolReader& reader, std::uint64_t fileSize, SpoolIndex& index, std::span<std::uint8_t> buffer,
                 std::uint8_t (&signature)[6]) {
    for (;;) {
        const std::uint64_t at = index.now.filePosition;
        if (at == fileSize) return Stop::End;
        if (fileSize - at < kSpoolHeadSize) return Stop::Cut;
        std::uint8_t bytes[kSpoolHeadSize];
        if (!reader.read(reader.user, at, std::span<std::uint8_t>{bytes})) return Stop::Unread;
        SpoolRecordHead head;
        if (!DecodeSpoolHead(bytes, head)) return Stop::Bad;
        if (fileSize - at - kSpoolHeadSize < head.length) return Stop::Cut;
        std::uint8_t kept[kSpoolOverwriteMax] = {};
        const bool first = index.now.end == 0 && head.kind == SpoolRecordKind::Append;
        std::span<std::uint8_t> keep = first ? std::span<std::uint8_t>{signature} : std::span<std::uint8_t>{kept};
        std::uint32_t crc = 0;
        if (!PayloadCrc(reader, at + kSpoolHeadSize, head.length, buffer, keep, crc)) return Stop::Unread;
        if (crc != head.payloadCrc) return Stop::Bad;
        if (!SpoolIndexMakeRoom(index, head.kind)) return Stop::Unread;
        const std::size_t keptSize = std::min<std::size_t>(head.length, kSpoolOverwriteMax);
        if (!SpoolIndexTake(index, head, {kept, head.kind == SpoolRecordKind::Overwrite ? keptSize : 0}))
            return Stop::Bad;
    }
}

} // namespace

void ScanSpool(const SpoolReader& reader, std::uint64_t fileSize, SpoolScan& scan) {
    SpoolIndexDispose(scan.index);
    scan.finding = SpoolFinding::Unreadable;
    scan.cutShort = false;
    std::uint8_t fixed[kSpoolHeaderSize];
    const auto fixedSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(fileSize, kSpoolHeaderSize));
    if (!reader.read(reader.user, 0, {fixed, fixedSize})) return;
    std::uint32_t infoSize = 0;
    switch (CheckSpoolHeader({fixed, fixedSize}, infoSize)) {
    case SpoolHeaderCheck::Foreign: scan.finding = SpoolFinding::Foreign; return;
    case SpoolHeaderCheck::Short: scan.finding = SpoolFinding::Nothing; return; // cut before anything was spooled
    case SpoolHeaderCheck::Ours: break;
    }
    if (fileSize - kSpoolHeaderSize < infoSize) {
        scan.finding = SpoolFinding::Nothing;
        return;
    }
    if (!reader.read(reader.user, kSpoolHeaderSize, {scan.info, infoSize})) return;
    if (!CheckSpoolInfo(fixed, {scan.info, infoSize})) {
        scan.finding = SpoolFinding::Foreign;
        return;
    }
    scan.infoSize = infoSize;

    auto* buffer = static_cast<std::uint8_t*>(JTryAlloc(kScanBuffer));
    if (!buffer) return; // cannot be checked now, which says nothing against it
    SpoolIndexBegin(scan.index, kSpoolHeaderSize + infoSize);
    std::uint8_t signature[6] = {};
    const Stop stop = ScanRecords(reader, fileSize, scan.index, {buffer, kScanBuffer}, signature);
    JFree(buffer);
    if (stop == Stop::Unread) {
        SpoolIndexDispose(scan.index);
        return;
    }
    SpoolIndexRollBack(scan.index);
    scan.cutShort = stop != Stop::End;

    const SpoolMark& whole = scan.index.now;
    const bool gif = std::memcmp(signature, kGifSignature, sizeof signature) == 0;
    if (whole.end > 0 && !gif) {
        scan.finding = SpoolFinding::Damaged; // the stream is no GIF: not ours to load
    } else if (whole.frames > 0 && scan.index.saved < whole.end) {
        scan.finding = SpoolFinding::Recoverable;
    } else {
        scan.finding = stop == Stop::Bad && whole.frames == 0 ? SpoolFinding::Damaged : SpoolFinding::Nothing;
    }
}
