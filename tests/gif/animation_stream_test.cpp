/*
 * Checks how a stream of bytes kept in fixed-size blocks grows, shrinks, is patched, saved and
 * refused more. Most tests append a running pattern to the stream and to a plain vector, then read
 * the stream back and compare the two, so a lost, doubled or misplaced byte shows up. The first
 * fixture starts at offset zero and saves through a recorder that also notes the size of the
 * writes. The second starts at a chosen offset, often with 16-byte blocks, to reach size limits
 * and heap failures cheaply.
 */
#include "gif/animation_stream.h"

#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/list.h"
#include "gif/gif_writer.h"
#include "tests/gif/gif_check.h"
#include "tests/support/fake_seam.h"

namespace {

constexpr std::uint32_t kBlock = kStreamBlockSize;

// Records every write the stream makes; fails the write numbered `failAt`.
struct Recorder {
    // Holds only the bytes of writes that succeeded, while `writeSizes` also counts the one that
    // failed.
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> writeSizes;
    // Writes are numbered from 0, so -1 matches none and they all succeed.
    int failAt = -1;

    static bool Write(void* user, const void* bytes, std::uint32_t count) {
        auto* self = static_cast<Recorder*>(user);
        // Taken before the push, so the first write is number 0.
        const int index = static_cast<int>(self->writeSizes.size());
        self->writeSizes.push_back(count);
        if (index == self->failAt) return false;
        const auto* from = static_cast<const std::uint8_t*>(bytes);
        self->bytes.insert(self->bytes.end(), from, from + count);
        return true;
    }
};

// The fixture keeps `stream` and `expected` in step. A test that changes one by truncating or
// patching must change the other itself.
class AnimationStreamTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(stream); }
    void TearDown() override { Dispose(stream); }

    // Appends `n` bytes of a running pattern (in pieces of at most 65535) and
    // keeps them in `expected`.
    void AppendBytes(std::uint32_t n) {
        // Append takes a 16-bit count, so 70000 bytes go in as 65535 and then 4465. With `n` zero
        // no append is made at all.
        while (n > 0) {
            const std::uint16_t piece = static_cast<std::uint16_t>(std::min<std::uint32_t>(n, 65535));
            // A byte's value comes from its position in the whole stream, not in its piece: bits
            // 24 to 31 of the product, so index 0 gives 0 and index 1 gives 0x9E. Blocks swapped
            // or repeated on saving would therefore not match.
            const std::size_t start = expected.size();
            for (std::size_t i = start; i < start + piece; ++i)
                expected.push_back(static_cast<std::uint8_t>((i * 2654435761u) >> 24));
            // The pointer is taken only after the pushes, since growing the vector may move its
            // storage.
            Append(stream, piece, expected.data() + start);
            n -= piece;
        }
    }

    // Saving this way does not mark the stream as saved, so tests of the dirty state call
    // MarkSaved themselves.
    Recorder Save() {
        Recorder out;
        EXPECT_TRUE(WriteTo(stream, Recorder::Write, &out));
        return out;
    }

    AnimationStream stream;
    std::vector<std::uint8_t> expected;
};

TEST_F(AnimationStreamTest, StartsEmptyCleanAndWritesNothing) {
    EXPECT_EQ(Size(stream), 0u);
    EXPECT_FALSE(IsDirty(stream));
    // A reset stream already has an open block, although it holds nothing.
    ASSERT_NE(stream.current, nullptr);
    Recorder out = Save();
    EXPECT_TRUE(out.writeSizes.empty());
}

TEST_F(AnimationStreamTest, AppendEndingAtABoundaryMovesTheBlockAndTheNextAppendOpensOne) {
    AppendBytes(kBlock);
    EXPECT_EQ(Size(stream), kBlock);
    EXPECT_EQ(JListCount(stream.fullBlocks), 1);
    EXPECT_EQ(stream.current, nullptr);
    // An append of no bytes still opens the next block. The null pointer is fine here because
    // there is nothing to copy.
    Append(stream, 0, nullptr);
    ASSERT_NE(stream.current, nullptr);
    EXPECT_EQ(stream.used, 0u);
    EXPECT_EQ(Size(stream), kBlock);
    Recorder out = Save();
    // The open but empty block must not cause a write of zero bytes.
    EXPECT_EQ(out.writeSizes, (std::vector<std::uint32_t>{kBlock}));
    EXPECT_EQ(out.bytes, expected);
}

TEST_F(AnimationStreamTest, StraddlingAppendsAreSplitAndWrittenOneBlockAtATime) {
    // 65535-byte pieces straddle the first three boundaries at different points.
    AppendBytes(3 * kBlock + 12345);
    EXPECT_EQ(Size(stream), 3 * kBlock + 12345);
    EXPECT_EQ(JListCount(stream.fullBlocks), 3);
    Recorder out = Save();
    // Write sizes follow the blocks, not the appends: three full ones, then the part of the
    // current block in use.
    EXPECT_EQ(out.writeSizes, (std::vector<std::uint32_t>{kBlock, kBlock, kBlock, 12345}));
    EXPECT_EQ(out.bytes, expected);
}

TEST_F(AnimationStreamTest, WriteToReportsTheFirstFailedWriteAndStops) {
    // Two full blocks and 10 bytes make three writes, numbered 0 to 2.
    AppendBytes(2 * kBlock + 10);
    for (int failAt : {0, 1, 2}) {
        Recorder out;
        out.failAt = failAt;
        EXPECT_FALSE(WriteTo(stream, Recorder::Write, &out)) << failAt;
        // The failed write is counted too: with `failAt` 1 there are two sizes, and a third would
        // mean the stream went on after the failure.
        EXPECT_EQ(out.writeSizes.size(), static_cast<std::size_t>(failAt + 1)) << failAt;
    }
    Recorder out;
    out.failAt = 3; // past the last write
    EXPECT_TRUE(WriteTo(stream, Recorder::Write, &out));
}

struct TruncateCase {
    std::uint32_t before;
    std::uint32_t after;
};

class StreamTruncate : public AnimationStreamTest, public ::testing::WithParamInterface<TruncateCase> {};

TEST_P(StreamTruncate, KeepsThePrefixAndAppendsContinueAfterIt) {
    const auto [before, after] = GetParam();
    AppendBytes(before);
    TruncateTo(stream, after);
    // Must come before the next AppendBytes, which continues the pattern from the length of
    // `expected`.
    expected.resize(after);
    EXPECT_EQ(Size(stream), after);
    // The size is the full blocks plus the used part of the current one. After a cut at a block
    // end there may be no current block, and `used` then counts for nothing.
    EXPECT_EQ(JListCount(stream.fullBlocks) * kBlock + (stream.current ? stream.used : 0), after);
    // One byte more than a block, so the appends cross a block end wherever the cut fell.
    AppendBytes(kBlock + 1);
    EXPECT_EQ(Save().bytes, expected);
}

// The cuts fall on a block end, one byte before it and one after it, and start both from a partly
// filled block and from a stream that ends exactly on a block end.
INSTANTIATE_TEST_SUITE_P(Sizes, StreamTruncate,
                         ::testing::Values(TruncateCase{0, 0}, TruncateCase{100, 100}, TruncateCase{100, 0},
                                           TruncateCase{3 * kBlock + 50000, 0},
                                           TruncateCase{3 * kBlock + 50000, kBlock},
                                           TruncateCase{3 * kBlock + 50000, kBlock - 1},
                                           TruncateCase{3 * kBlock + 50000, 2 * kBlock + 1},
                                           TruncateCase{2 * kBlock, 2 * kBlock},
                                           TruncateCase{2 * kBlock, 2 * kBlock - 1},
                                           TruncateCase{2 * kBlock, kBlock}));

TEST_F(AnimationStreamTest, TrailerFillingABlockThenMoreFramesAndASecondSave) {
    // One byte short of a block, so the trailer fills it and the truncation has to take back a
    // byte from a block already full.
    AppendBytes(kBlock - 1);
    // The save sequence: trailer for the write only.
    auto save = [&] {
        // Read before the trailer is written, as this is the length to return to.
        const StreamSize size = Size(stream);
        GifWriteTrailer(stream);
        Recorder out = Save();
        TruncateTo(stream, size);
        // Comes after the truncation: the dirty state compares sizes, so marking while the trailer
        // was still there would leave the stream dirty.
        MarkSaved(stream);
        return out.bytes;
    };
    std::vector<std::uint8_t> first = save();
    ASSERT_EQ(first.size(), kBlock);
    EXPECT_EQ(first.back(), 0x3B);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), first.begin()));
    EXPECT_FALSE(IsDirty(stream));
    EXPECT_EQ(Size(stream), kBlock - 1);

    AppendBytes(70000);
    EXPECT_TRUE(IsDirty(stream));
    std::vector<std::uint8_t> second = save();
    expected.push_back(0x3B);
    EXPECT_EQ(second, expected); // the first trailer is gone, the only one is last
}

TEST_F(AnimationStreamTest, ClearKeepsTheCurrentBlockAndRefillsItFromItsStart) {
    AppendBytes(2 * kBlock + 500);
    std::uint8_t* kept = stream.current;
    Clear(stream);
    EXPECT_EQ(Size(stream), 0u);
    EXPECT_FALSE(IsDirty(stream));
    EXPECT_EQ(JListCount(stream.fullBlocks), 0);
    const std::uint8_t byte = 0x42;
    Append(stream, 1, &byte);
    // The same address shows that the block was reused and not replaced by a new one.
    EXPECT_EQ(stream.current, kept);
    EXPECT_EQ(kept[0], 0x42);
    EXPECT_EQ(Save().bytes, std::vector<std::uint8_t>{0x42});
}

TEST_F(AnimationStreamTest, DirtyExactlyWhileTheSizeDiffersFromTheSavedSize) {
    AppendBytes(10);
    EXPECT_TRUE(IsDirty(stream));
    MarkSaved(stream);
    EXPECT_FALSE(IsDirty(stream));
    AppendBytes(5);
    EXPECT_TRUE(IsDirty(stream));
    // Returning to the saved size of 10 makes the stream clean again without another MarkSaved.
    TruncateTo(stream, 10);
    EXPECT_FALSE(IsDirty(stream));
}

struct PatchCase {
    std::uint32_t size;
    std::uint32_t offset;
    std::uint32_t count;
};

class StreamPatch : public AnimationStreamTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(StreamPatch, OverwritesBytesInPlaceAcrossBlockEnds) {
    const auto [size, offset, count] = GetParam();
    AppendBytes(size);
    std::vector<std::uint8_t> patch(count);
    // The complement differs from the old byte in all its bits, so a patched byte that was missed
    // cannot match by chance.
    for (std::uint32_t i = 0; i < count; ++i) patch[i] = static_cast<std::uint8_t>(~expected[offset + i]);
    ASSERT_TRUE(PatchAt(stream, offset, patch.data(), count));
    std::copy(patch.begin(), patch.end(), expected.begin() + offset);
    EXPECT_EQ(Size(stream), size);
    EXPECT_EQ(Save().bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, StreamPatch,
                         ::testing::Values(PatchCase{100, 10, 2}, PatchCase{100, 98, 2}, PatchCase{100, 0, 100},
                                           PatchCase{kBlock + 10, kBlock - 1, 2},   // full block into current
                                           PatchCase{3 * kBlock, kBlock - 1, 2},    // between full blocks
                                           PatchCase{3 * kBlock, 3 * kBlock - 2, 2}, // end, no current block
                                           PatchCase{3 * kBlock + 7, 10, 2 * kBlock + 5},
                                           PatchCase{3 * kBlock + 7, 2 * kBlock, 7}, PatchCase{5, 5, 0}));

TEST_F(AnimationStreamTest, PatchOutsideTheStreamChangesNothing) {
    AppendBytes(kBlock + 3);
    const std::uint8_t patch[4] = {1, 2, 3, 4};
    // The stream ends at kBlock + 3, so the second of these two bytes would lie just past it.
    EXPECT_FALSE(PatchAt(stream, kBlock + 2, patch, 2));
    // Even an empty patch must start within the stream or at its very end, as the case {5, 5, 0}
    // above does.
    EXPECT_FALSE(PatchAt(stream, kBlock + 4, patch, 0));
    // In 32 bits this offset plus 2 would wrap round to 1 and seem to be in range.
    EXPECT_FALSE(PatchAt(stream, 0xFFFFFFFFu, patch, 2));
    EXPECT_EQ(Save().bytes, expected);
}

} // namespace

namespace {

constexpr StreamSize kMost = std::numeric_limits<StreamSize>::max();

// A stream whose first byte sits at `base`, so that the arithmetic near the
// size limits runs without holding gigabytes.
class StreamNearItsLimit : public ::testing::Test {
protected:
    // May run on a stream that the test has already disposed, so Dispose has to accept that.
    void TearDown() override { Dispose(stream); }

    // Offsets and sizes count from `base`, so they are absolute. A test calls this before any
    // other use of the stream, and the loops dispose the stream before starting it again.
    void Start(StreamSize base, std::uint32_t blockSize = kStreamBlockSize) { ResetAt(stream, base, blockSize); }

    // Appends `n` bytes of a running pattern, kept in `held`; the result of
    // every append.
    bool AppendPattern(std::uint16_t n) {
        std::vector<std::uint8_t> bytes(n);
        for (std::uint16_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(held.size() + i * 7);
        const bool appended = Append(stream, n, bytes.data());
        // Only accepted appends are kept, so `held` stays equal to the stream when one is refused.
        if (appended) held.insert(held.end(), bytes.begin(), bytes.end());
        return appended;
    }

    AnimationStream stream;
    std::vector<std::uint8_t> held;
};

// The delay bytes of a control block written past 4 GiB are where the
// returned offset says, so the next frame's patch lands there.
TEST_F(StreamNearItsLimit, OffsetsPastFourGibibytesAreKeptWhole) {
    const StreamSize fourGiB = StreamSize{1} << 32;
    // After ten pattern bytes the control block begins 3, 6 or 7 bytes past 4 GiB for the first
    // three bases, so an offset cut to 32 bits would come out 4 GiB too low.
    for (StreamSize base : {fourGiB - 7, fourGiB - 4, fourGiB - 3, fourGiB + 5 * StreamSize{kStreamBlockSize}}) {
        SCOPED_TRACE(base);
        Start(base, 16); // small blocks: the control block straddles one
        held.clear();
        ASSERT_TRUE(AppendPattern(10));
        const StreamSize delayAt = GifWriteGraphicControl(stream, 0, 0, 0);
        EXPECT_EQ(delayAt, base + 10 + kGifDelayOffset);
        // Ten pattern bytes and the eight of the control block.
        EXPECT_EQ(Size(stream), base + 18);
        // Low byte first, as GIF stores its 16-bit numbers: 0x1234.
        const std::uint8_t delay[2] = {0x34, 0x12};
        ASSERT_TRUE(PatchAt(stream, delayAt, delay, 2));
        std::vector<std::uint8_t> bytes = StreamBytes(stream);
        ASSERT_EQ(bytes.size(), 18u);
        EXPECT_EQ(bytes[10 + kGifDelayOffset], 0x34);
        EXPECT_EQ(bytes[11 + kGifDelayOffset], 0x12);
        EXPECT_TRUE(std::equal(held.begin(), held.end(), bytes.begin())); // nothing near the start moved
        EXPECT_FALSE(PatchAt(stream, base - 1, delay, 2)); // before the first byte held
        TruncateTo(stream, base + 3);
        EXPECT_EQ(Size(stream), base + 3);
        Dispose(stream);
    }
}

TEST_F(StreamNearItsLimit, RefusesToGrowPastWhatASizeCanHold) {
    Start(kMost - 10);
    EXPECT_EQ(Capacity(stream), kMost);
    ASSERT_TRUE(AppendPattern(6));
    EXPECT_FALSE(AppendPattern(5)); // one byte too many: none of them goes in
    EXPECT_EQ(Size(stream), kMost - 4);
    EXPECT_TRUE(AppendRefused(stream));
    // Four bytes are still free, so this one would fit; it is turned away because of the earlier
    // refusal.
    EXPECT_FALSE(AppendPattern(1)) << "the rest of a frame never follows a hole";
    EXPECT_FALSE(Append(stream, 0, nullptr));
    EXPECT_EQ(Size(stream), kMost - 4);
    EXPECT_EQ(StreamBytes(stream), held);

    TruncateTo(stream, kMost - 8); // taking the frame back accepts appends again
    // The stream began at kMost - 10, so cutting it to kMost - 8 leaves two bytes.
    held.resize(2);
    EXPECT_FALSE(AppendRefused(stream));
    ASSERT_TRUE(AppendPattern(8));
    EXPECT_EQ(Size(stream), kMost);
    EXPECT_FALSE(AppendPattern(1));
    EXPECT_EQ(StreamBytes(stream), held);
    Clear(stream);
    EXPECT_FALSE(AppendRefused(stream));
    EXPECT_TRUE(AppendPattern(3));
    // Clear also drops the starting offset: the size counts from zero again, not from kMost - 10.
    EXPECT_EQ(Size(stream), 3u);
}

// The block list counts in 16 bits: the stream never holds a 65536th full
// block (16-byte blocks here, so that is one mebibyte).
TEST_F(StreamNearItsLimit, RefusesToFillTheBlockListPastItsCount) {
    Start(0, 16);
    const StreamSize most = 65536 * StreamSize{16} - 1;
    EXPECT_EQ(Capacity(stream), most);
    while (Size(stream) + 65535 <= most) ASSERT_TRUE(AppendPattern(65535));
    // Sixteen appends of 65535 bytes make 1048560, exactly 65535 full blocks of 16. The 15 bytes
    // left go into the current block, one short of filling it.
    ASSERT_TRUE(AppendPattern(static_cast<std::uint16_t>(most - Size(stream))));
    EXPECT_EQ(JListCount(stream.fullBlocks), 65535);
    EXPECT_EQ(stream.used, 15u);
    EXPECT_FALSE(AppendPattern(1));
    EXPECT_EQ(JListCount(stream.fullBlocks), 65535);
    EXPECT_EQ(StreamBytes(stream), held);
    const std::uint8_t patch[2] = {1, 2};
    // Offset 1048559 is the last byte of the last full block, and the one after it is the first of
    // the current block.
    ASSERT_TRUE(PatchAt(stream, most - 16, patch, 2)); // across the last full block's end
    held[most - 16] = 1;
    held[most - 15] = 2;
    EXPECT_EQ(StreamBytes(stream), held);
}

} // namespace

namespace {

// The heap fails from a chosen request on (block or list node, each asked
// twice): the append that needed it is refused whole, for lack of memory,
// and the stream is byte for byte what it was.
TEST_F(StreamNearItsLimit, AnAppendTheHeapCannotServeLeavesTheStreamAsItWas) {
    int refused = 0;
    // Grants one more request on each round, so the failure moves through the steps of the append
    // until it succeeds.
    for (long granted = 0;; ++granted) {
        SCOPED_TRACE(granted);
        Start(0, 16);
        held.clear();
        ASSERT_TRUE(AppendPattern(20));
        // Set only after the first 20 bytes are in, so that the append under test is the one that
        // meets the failing heap.
        Fake().failAfter = granted;
        if (AppendPattern(70)) { // five more blocks and their nodes were enough
            // Going from 20 to 90 bytes opens blocks three to six and moves blocks two to five to
            // the list. At one request for each step that is eight, so rounds 0 to 7 must have
            // been refused.
            EXPECT_GE(refused, 8);
            Fake().failAfter = -1;
            break;
        }
        ++refused;
        EXPECT_EQ(RefusalOf(stream), StreamRefusal::NoMemory);
        EXPECT_EQ(Size(stream), 20u);
        EXPECT_EQ(StreamBytes(stream), held);
        // Needs no heap, as the current block holds 4 of its 16 bytes, but the refusal stands.
        EXPECT_FALSE(AppendPattern(1)) << "refused until truncated";
        Fake().failAfter = -1;
        // Cutting to the present size removes nothing and serves only to lift the refusal.
        TruncateTo(stream, Size(stream));
        EXPECT_TRUE(AppendPattern(70));
        EXPECT_EQ(StreamBytes(stream), held);
        Dispose(stream);
    }
}

} // namespace
