// The spool file: the animation stream written out as it grows, so that a
// run that ends without saving leaves on disk all it needs to rebuild the GIF.
//
// All numbers are little-endian. The file is a header and then records,
// appended one after another and never rewritten:
//
//   Header (16 bytes, then the info bytes)
//     0  8  magic "KVOSPOOL"
//     8  2  version (1)
//    10  2  info size n, at most kSpoolInfoMax
//    12  4  CRC-32 of bytes 0 to 11 and of the n info bytes
//    16  n  info: the recorder's own description of the animation (when it
//           began, its capture), opaque here
//
//   Record (32-byte head, then `length` payload bytes)
//     0  1  kind: 1 append (the payload continues the stream), 2 overwrite
//           (the payload replaces bytes already in it), 3 saved (no payload;
//           the stream up to `offset` bytes is saved in a file)
//     1  1  flags: bit 0 set when the stream ends at a frame's end once this
//           record is applied
//     2  2  0
//     4  4  length of the payload
//     8  8  stream offset: where the payload goes (append: the stream's size
//           before it; overwrite: inside the stream, after the previous
//           overwrite's bytes; saved: the saved size)
//    16  4  frames the stream holds whole once this record is applied
//    20  4  CRC-32 of the payload
//    24  4  0
//    28  4  CRC-32 of bytes 0 to 27
//
// The frame index is the records themselves: every record that ends at a
// frame's end carries the frame count, so after a cut anywhere the last whole
// record with the flag set tells how many frames and bytes are complete. The
// stream before that point, with the trailer byte added, is a valid GIF.
#pragma once

#include <cstdint>
#include <span>

#include "gif/animation_stream.h"

inline constexpr std::uint8_t kSpoolMagic[8] = {'K', 'V', 'O', 'S', 'P', 'O', 'O', 'L'};
inline constexpr std::uint16_t kSpoolVersion = 1;
inline constexpr std::uint32_t kSpoolHeaderSize = 16;
inline constexpr std::uint32_t kSpoolInfoMax = 240;
inline constexpr std::uint32_t kSpoolHeadSize = 32;
// An overwrite carries at most this many bytes (the writer's are the two
// bytes of a frame's delay).
inline constexpr std::uint32_t kSpoolOverwriteMax = 8;

enum class SpoolRecordKind : std::uint8_t { Append = 1, Overwrite = 2, Saved = 3 };

struct SpoolRecordHead {
    SpoolRecordKind kind = SpoolRecordKind::Append;
    bool frameEnd = false; // the stream ends at a frame's end after this record
    std::uint32_t length = 0;
    StreamSize offset = 0;
    std::uint32_t frames = 0;
    std::uint32_t payloadCrc = 0;
};

// Writes the header for `info` (at most kSpoolInfoMax bytes) into `out`
// (kSpoolHeaderSize + info size bytes); returns the bytes written.
std::uint32_t EncodeSpoolHeader(std::span<const std::uint8_t> info, std::span<std::uint8_t> out);

// What a file's first bytes say about it.
enum class SpoolHeaderCheck : std::uint8_t {
    Ours,    // a spool of this version; info size known
    Short,   // fewer bytes than a header needs (a cut before the header was whole)
    Foreign, // not a spool of ours: magic, version, size or checksum wrong
};

// Checks the fixed part (`fixed`: kSpoolHeaderSize bytes or fewer) and gives
// the info size; the checksum is checked by CheckSpoolInfo once the info
// bytes are read.
SpoolHeaderCheck CheckSpoolHeader(std::span<const std::uint8_t> fixed, std::uint32_t& infoSize);
bool CheckSpoolInfo(std::span<const std::uint8_t> fixed, std::span<const std::uint8_t> info);

// Writes a record head (kSpoolHeadSize bytes) into `out`.
void EncodeSpoolHead(const SpoolRecordHead& head, std::span<std::uint8_t, kSpoolHeadSize> out);

// Reads a head; false when its checksum, kind or reserved bytes are wrong.
bool DecodeSpoolHead(std::span<const std::uint8_t, kSpoolHeadSize> bytes, SpoolRecordHead& head);
