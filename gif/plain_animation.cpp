/*
 * Parses a GIF89a stream held as a list of full blocks plus a partly filled current one, and hands
 * the caller one extension or image per call. BeginPlainWalk must succeed first, then
 * NextPlainBlock is called with the same walk until it returns something other than Frame or
 * Extension, and EndPlainWalk frees the buffer. Bytes pass through Read, which hides block ends,
 * into small fixed arrays or into the growing `data`, whose contents last only until the next
 * call. The place is kept partly in the list's own cursor, so nothing else may iterate that list
 * during a walk.
 */
#include "gif/plain_animation.h"

#include <algorithm>
#include <cstring>

#include "core/list.h"
#include "core/memory.h"

namespace {

int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }

// The next block of the stream under the cursor; false after the last.
bool NextStreamBlock(PlainWalk& walk) {
    if (walk.inCurrent) return false;
    const AnimationStream& s = *walk.stream;
    // A null `p` means no block has been entered yet, which is why BeginPlainWalk clears it.
    const auto* block = static_cast<const std::uint8_t*>(walk.p ? JListNext(walk.blocks) : JListFirst(walk.blocks));
    if (block) {
        walk.p = block;
        walk.end = block + s.blockSize;
        return true;
    }
    // Set before the checks below, so later calls stop at once instead of moving the list cursor
    // again.
    walk.inCurrent = true;
    if (!s.current) return false;
    walk.p = s.current;
    walk.end = s.current + s.used;
    return walk.p != walk.end;
}

// Copies `count` bytes (across block ends) to `to`; false when the stream ends first.
bool Read(PlainWalk& walk, void* to, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(to);
    while (count > 0) {
        // A request may span blocks: with 5 bytes left, a 13-byte header takes 5 here and 8 from
        // the next block. On failure the bytes already copied stay consumed.
        if (walk.p == walk.end && !NextStreamBlock(walk)) return false;
        const std::size_t part = std::min<std::size_t>(count, std::size_t(walk.end - walk.p));
        std::memcpy(out, walk.p, part);
        walk.p += part;
        out += part;
        count -= part;
    }
    return true;
}

// -1 at the end of the stream.
int ReadByte(PlainWalk& walk) {
    std::uint8_t b;
    return Read(walk, &b, 1) ? b : -1;
}

// Room for `more` bytes after the data held; false when the heap refuses.
bool Reserve(PlainWalk& walk, std::size_t more) {
    if (walk.dataSize + more <= walk.dataCapacity) return true;
    // At least doubling keeps repeated copying cheap; the first request, for 256 bytes, gives
    // 65792.
    const std::size_t capacity = std::max<std::size_t>(2 * walk.dataCapacity, walk.dataSize + more + 65536);
    if (capacity > 0x7FFFFFFF) return false;
    auto* grown = static_cast<std::uint8_t*>(JTryAlloc(static_cast<std::int32_t>(capacity)));
    // The old buffer is still owned by the walk here, so EndPlainWalk can free it.
    if (!grown) return false;
    if (walk.dataSize) std::memcpy(grown, walk.data, walk.dataSize);
    JFree(walk.data);
    walk.data = grown;
    walk.dataCapacity = capacity;
    return true;
}

enum class SubBlocks : std::uint8_t { Read, Bad, NoMemory };

// Sub-blocks up to the terminator, their data (with the length bytes when
// `asWritten`) added to `data`.
SubBlocks ReadSubBlocks(PlainWalk& walk, bool asWritten) {
    for (;;) {
        const int length = ReadByte(walk);
        if (length < 0) return SubBlocks::Bad;
        // One byte more than the data, so the length byte fits too when it is kept.
        if (!Reserve(walk, std::size_t(length) + 1)) return SubBlocks::NoMemory;
        // Stored before the zero test, so an extension keeps its terminator.
        if (asWritten) walk.data[walk.dataSize++] = static_cast<std::uint8_t>(length);
        if (length == 0) return SubBlocks::Read;
        if (!Read(walk, walk.data + walk.dataSize, std::size_t(length))) return SubBlocks::Bad;
        walk.dataSize += std::size_t(length);
    }
}

// Only for results other than Read, which would come out as NoMemory.
PlainStep StepOf(SubBlocks read) { return read == SubBlocks::Bad ? PlainStep::Bad : PlainStep::NoMemory; }

} // namespace

bool BeginPlainWalk(PlainWalk& walk, const AnimationStream& stream, PlainScreen& screen) {
    walk.stream = &stream;
    walk.blocks = stream.fullBlocks;
    walk.p = walk.end = nullptr;
    walk.inCurrent = false;
    // `data` and its capacity are left alone, so the walk must be initialised before its first
    // use.
    walk.dataSize = 0;
    if (stream.base != 0) return false; // the header is not held
    std::uint8_t header[13];
    if (!Read(walk, header, sizeof header) || std::memcmp(header, "GIF89a", 6) != 0 || !(header[10] & 0x80))
        return false;
    screen.width = Word(header + 6);
    screen.height = Word(header + 8);
    // The low three bits hold the size less one: 7 gives 8 bits, 256 triples, exactly the table's
    // 768 bytes.
    screen.bits = (header[10] & 7) + 1;
    std::memset(screen.table, 0, sizeof screen.table);
    return screen.width > 0 && screen.height > 0 && Read(walk, screen.table, std::size_t(3) << screen.bits);
}

PlainStep NextPlainBlock(PlainWalk& walk, const PlainScreen& screen, PlainFrame& frame) {
    // Cleared outside the loop, so the values of a control block survive `continue` and reach the
    // image after it.
    frame = PlainFrame{};
    for (;;) {
        walk.dataSize = 0;
        const int introducer = ReadByte(walk);
        // Only here is running out of bytes a normal end; inside a block it is Bad.
        if (introducer < 0) return PlainStep::End;
        if (introducer == 0x21) {
            const int label = ReadByte(walk);
            if (label == 0xF9) {
                std::uint8_t control[6];
                // The block's length byte must be 4 and its terminator 0; flags, delay and
                // transparent index lie between.
                if (!Read(walk, control, sizeof control) || control[0] != 4 || control[5] != 0) return PlainStep::Bad;
                frame.transparent = control[1] & 1;
                frame.delay = static_cast<std::uint16_t>(Word(control + 2));
                frame.transparentIndex = control[4];
                continue;
            }
            if (label < 0 || !Reserve(walk, 2)) return label < 0 ? PlainStep::Bad : PlainStep::NoMemory;
            walk.data[walk.dataSize++] = 0x21;
            walk.data[walk.dataSize++] = static_cast<std::uint8_t>(label);
            const SubBlocks read = ReadSubBlocks(walk, true);
            return read == SubBlocks::Read ? PlainStep::Extension : StepOf(read);
        }
        if (introducer != 0x2C) return PlainStep::Bad;
        std::uint8_t descriptor[9]; // after the introducer, up to the packed byte
        if (!Read(walk, descriptor, sizeof descriptor)) return PlainStep::Bad;
        // Each value is at most 65535, so the int sums in the bounds check below cannot overflow.
        frame.left = Word(descriptor), frame.top = Word(descriptor + 2);
        frame.width = Word(descriptor + 4), frame.height = Word(descriptor + 6);
        // The recorder writes no interlace; a local table only for exact colours.
        if ((descriptor[8] & 0x40) || frame.width == 0 || frame.height == 0 ||
            frame.left + frame.width > screen.width || frame.top + frame.height > screen.height)
            return PlainStep::Bad;
        if (descriptor[8] & 0x80) {
            frame.localBits = (descriptor[8] & 7) + 1;
            if (!Read(walk, frame.localTable, std::size_t(3) << frame.localBits)) return PlainStep::Bad;
        }
        const int codeSize = ReadByte(walk);
        frame.minCodeSize = codeSize;
        if (codeSize < 2 || codeSize > 8) return PlainStep::Bad;
        const SubBlocks read = ReadSubBlocks(walk, false);
        return read == SubBlocks::Read ? PlainStep::Frame : StepOf(read);
    }
}

void EndPlainWalk(PlainWalk& walk) {
    JFree(walk.data);
    // Resetting everything drops the freed pointer and its capacity, so Reserve cannot mistake
    // them for usable room.
    walk = PlainWalk{};
}
