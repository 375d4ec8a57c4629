// Reading a spool left by an earlier run: which frames it holds whole, and
// whether it is ours at all. Every record is checked (its head and payload
// checksums, its place in the stream) before anything of it is believed; the
// first record that fails ends the scan, and the stream is taken back to the
// last frame's end before it. A read that fails is no verdict on the file:
// the scan then finds it Unreadable, and it must be neither cut nor deleted.
#pragma once

#include <cstdint>

#include "gif/spool_index.h"

enum class SpoolFinding : std::uint8_t {
    Recoverable, // frames not saved: the index gives the stream up to the last whole frame
    Nothing,     // nothing unsaved (no whole frame, or all of it saved): nothing to offer
    Foreign,     // not a spool of ours: never read further
    Damaged,     // ours, but not one whole frame can be believed
    Unreadable,  // a read failed or memory ran short before the scan was done:
                 // nothing is known against it, so it is neither cut nor deleted
};

struct SpoolScan {
    SpoolFinding finding = SpoolFinding::Nothing;
    std::uint8_t info[kSpoolInfoMax] = {};
    std::uint32_t infoSize = 0;
    // Rolled back to the last whole frame: `index.now` gives the frames, the
    // stream's size and the file position where new records would follow.
    SpoolIndex index;
    bool cutShort = false; // the records stopped at a bad or unfinished one, not at the file's end
};

// Scans a spool of `fileSize` bytes read through `reader`. The scan's index
// is the caller's to dispose (SpoolIndexDispose).
void ScanSpool(const SpoolReader& reader, std::uint64_t fileSize, SpoolScan& scan);
