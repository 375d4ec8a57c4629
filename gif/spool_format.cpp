// The spool's header and record heads, byte by byte.
#include "gif/spool_format.h"

#include <algorithm>
#include <cstring>

#include "core/crc32.h"

namespace {

// Keeps only the low 16 bits of `v`, low byte first, which is why Put32 can pass its whole value:
// 0x12345678 goes out as 78 56, then 34 12.
void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}
void Put64(std::uint8_t* p, std::uint64_t v) {
    Put32(p, static_cast<std::uint32_t>(v));
    Put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}
std::uint32_t Get16(const std::uint8_t* p) { return p[0] | std::uint32_t{p[1]} << 8; }
std::uint32_t Get32(const std::uint8_t* p) { return Get16(p) | Get16(p + 2) << 16; }
std::uint64_t Get64(const std::uint8_t* p) { return Get32(p) | std::uint64_t{Get32(p + 4)} << 32; }

// Both the checksum's offset in a record head and the number of bytes it covers, so it must stay
// the last field.
constexpr std::uint32_t kHeadCrcAt = 28;

} // namespace

// `out` is not measured here: the caller provides 16 bytes plus the info, and the info size must
// fit the 16-bit field.
std::uint32_t EncodeSpoolHeader(std::span<const std::uint8_t> info, std::span<std::uint8_t> out) {
    std::uint8_t* p = out.data();
    std::memcpy(p, kSpoolMagic, sizeof kSpoolMagic);
    Put16(p + 8, kSpoolVersion);
    Put16(p + 10, static_cast<std::uint32_t>(info.size()));
    if (!info.empty()) std::memcpy(p + kSpoolHeaderSize, info.data(), info.size());
    // Comes last because it covers the version and size fields. The CRC of bytes 0 to 11 seeds the
    // one over the info, skipping bytes 12 to 15, where the result itself goes.
    Put32(p + 12, JCrc32(info, JCrc32({p, 12})));
    return kSpoolHeaderSize + static_cast<std::uint32_t>(info.size());
}

SpoolHeaderCheck CheckSpoolHeader(std::span<const std::uint8_t> fixed, std::uint32_t& infoSize) {
    // A cut inside the magic still looks like ours as far as it goes.
    const std::size_t magic = std::min(fixed.size(), sizeof kSpoolMagic);
    if (std::memcmp(fixed.data(), kSpoolMagic, magic) != 0) return SpoolHeaderCheck::Foreign;
    // Must precede the reads at offsets 8 and 10. An empty file, or just "KVOS", passes the magic
    // comparison and ends here as Short.
    if (fixed.size() < kSpoolHeaderSize) return SpoolHeaderCheck::Short;
    infoSize = Get16(fixed.data() + 10);
    if (Get16(fixed.data() + 8) != kSpoolVersion || infoSize > kSpoolInfoMax) return SpoolHeaderCheck::Foreign;
    return SpoolHeaderCheck::Ours;
}

bool CheckSpoolInfo(std::span<const std::uint8_t> fixed, std::span<const std::uint8_t> info) {
    return JCrc32(info, JCrc32(fixed.first(12))) == Get32(fixed.data() + 12);
}

void EncodeSpoolHead(const SpoolRecordHead& head, std::span<std::uint8_t, kSpoolHeadSize> out) {
    std::uint8_t* p = out.data();
    // Bytes 2, 3 and 24 to 27 are not written below, yet the checksum covers them and
    // DecodeSpoolHead refuses anything but 0 there.
    std::memset(p, 0, kSpoolHeadSize);
    p[0] = static_cast<std::uint8_t>(head.kind);
    p[1] = head.frameEnd ? 1 : 0;
    Put32(p + 4, head.length);
    Put64(p + 8, head.offset);
    Put32(p + 16, head.frames);
    Put32(p + 20, head.payloadCrc);
    Put32(p + kHeadCrcAt, JCrc32({p, kHeadCrcAt}));
}

bool DecodeSpoolHead(std::span<const std::uint8_t, kSpoolHeadSize> bytes, SpoolRecordHead& head) {
    const std::uint8_t* p = bytes.data();
    if (JCrc32({p, kHeadCrcAt}) != Get32(p + kHeadCrcAt)) return false;
    // Runs before `head` is touched, so a refused head leaves it unchanged, and the cast below
    // only yields named kinds.
    if (p[0] < 1 || p[0] > 3 || p[1] > 1 || Get16(p + 2) != 0 || Get32(p + 24) != 0) return false;
    const std::uint64_t offset = Get64(p + 8);
    head.kind = static_cast<SpoolRecordKind>(p[0]);
    head.frameEnd = p[1] != 0;
    head.length = Get32(p + 4);
    head.offset = static_cast<StreamSize>(offset);
    head.frames = Get32(p + 16);
    head.payloadCrc = Get32(p + 20);
    return true;
}
