#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "core/crc32.h"
#include "core/list.h"
#include "gif/animation_stream.h"
#include "gif/gif_writer.h"
#include "gif/lzw_encoder.h"
#include "gif/spool_recovery.h"
#include "gif/spool_writer.h"
#include "tests/gif/gif_check.h"
#include "tests/support/fake_seam.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kBlock = 4096; // small blocks, so that a short animation spans many
constexpr std::uint16_t kSide = 48;
constexpr std::uint16_t kProvisional = 10, kFinal = 7;

// A spool file in memory. Queued records reach the file at once, or, when
// `deferred`, only at Complete(): borrowed bytes are read then, as the
// platform's writer reads them later, so a record that borrowed bytes that
// changed meanwhile no longer matches its checksum.
struct MemorySink {
    struct Job {
        Bytes copied;
        std::span<const std::uint8_t> borrowed;
    };
    Bytes file;
    std::deque<Job> pending;
    bool deferred = false;
    std::size_t room = 1u << 30; // jobs it takes before it is full
    SpoolFault fault = SpoolFault::None;

    void Complete() {
        for (const Job& job : pending) {
            file.insert(file.end(), job.copied.begin(), job.copied.end());
            file.insert(file.end(), job.borrowed.begin(), job.borrowed.end());
        }
        pending.clear();
    }
    static bool Queue(void* user, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed) {
        auto* self = static_cast<MemorySink*>(user);
        if (self->pending.size() >= self->room) return false;
        self->pending.push_back({Bytes(copied.begin(), copied.end()), borrowed});
        if (!self->deferred) self->Complete();
        return true;
    }
    static std::uint64_t Written(void* user) { return static_cast<MemorySink*>(user)->file.size(); }
    static SpoolFault Fault(void* user) { return static_cast<MemorySink*>(user)->fault; }
    SpoolSink Sink() { return {Queue, Written, Fault, this}; }
};

bool ReadBytes(void* user, std::uint64_t position, std::span<std::uint8_t> into) {
    const Bytes& file = *static_cast<const Bytes*>(user);
    if (position > file.size() || into.size() > file.size() - position) return false;
    if (!into.empty()) std::memcpy(into.data(), file.data() + position, into.size());
    return true;
}

bool Collect(void* user, const void* bytes, std::uint32_t count) {
    auto* out = static_cast<Bytes*>(user);
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    out->insert(out->end(), from, from + count);
    return true;
}

// A scan of `file` (a copy, so a cut file can be scanned).
struct Scanned {
    Bytes file;
    SpoolScan scan;
    explicit Scanned(Bytes bytes) : file(std::move(bytes)) {
        ScanSpool({ReadBytes, &file}, file.size(), scan);
    }
    ~Scanned() { SpoolIndexDispose(scan.index); }
    Bytes Stream() {
        Bytes out;
        const SpoolReader reader{ReadBytes, &file};
        EXPECT_TRUE(SpoolCopy(scan.index, scan.index.now.end, reader, Collect, &out));
        return out;
    }
};

std::uint32_t GiflibFrames(Bytes gif) {
    gif.push_back(kGifTrailer);
    int error = 0;
    DecodedGif decoded = DecodeWithGiflib(gif, &error);
    EXPECT_TRUE(decoded) << "giflib error " << error;
    return decoded ? static_cast<std::uint32_t>(decoded->ImageCount) : 0;
}

// An animation recorded as the recorder records one: header, then frames of
// noise, each frame's delay provisional until the next frame sets it, and the
// spool pumped after every frame. `reference` is the same stream kept whole
// in memory, never spooled.
class SpoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        LzwAllocate();
        ResetAt(stream, 0, kBlock);
        ResetAt(reference, 0, kBlock);
        SetEarlierBytes(stream, Earlier, this);
    }
    void TearDown() override {
        SpoolEnd(writer);
        Dispose(stream);
        Dispose(reference);
    }

    static bool Earlier(void* user, StreamSize end, StreamWriteFunction write, void* writeUser) {
        auto* self = static_cast<SpoolTest*>(user);
        self->sink.Complete();
        return SpoolCopy(self->writer.index, end, {ReadBytes, &self->sink.file}, write, writeUser);
    }

    void Begin() {
        const std::uint8_t info[] = {'t', 'e', 's', 't'};
        ASSERT_TRUE(SpoolBegin(writer, sink.Sink(), info));
        for (AnimationStream* s : {&stream, &reference}) {
            static std::uint8_t greys[3 * 256];
            screen = GifWriteScreen(*s, kSide, kSide, 0, 0, 8, greys);
            GifWriteLoop(*s, 1);
        }
    }

    void AddFrame() {
        Bytes pixels(kSide * kSide);
        for (std::uint8_t& p : pixels) p = static_cast<std::uint8_t>((noise = noise * 1103515245u + 12345u) >> 24);
        StreamSize delayAt = 0;
        frameStarts.push_back(Size(stream));
        for (AnimationStream* s : {&stream, &reference}) {
            delayAt = GifWriteGraphicControl(*s, 0, kProvisional, 0);
            GifWriteFrameImage(*s, screen, 0, 0, kSide, kSide, PixelWindow{pixels.data(), kSide, 0});
            if (frames > 0) {
                const std::uint8_t delay[2] = {kFinal, 0};
                ASSERT_TRUE(PatchAt(*s, held, delay, 2));
            }
        }
        held = delayAt;
        ++frames;
        frameEnds.push_back(Size(stream));
        progress = SpoolPump(writer, stream, frames, held);
        pumpEnds.push_back(sink.file.size() + Pending());
    }

    std::size_t Pending() const {
        std::size_t n = 0;
        for (const auto& job : sink.pending) n += job.copied.size() + job.borrowed.size();
        return n;
    }

    Bytes Reference() { return StreamBytes(reference); }

    AnimationStream stream, reference;
    MemorySink sink;
    SpoolWriter writer;
    GifScreenDefaults screen;
    std::uint32_t noise = 12345, frames = 0;
    StreamSize held = kNoHeldBytes;
    SpoolProgress progress = SpoolProgress::Done;
    std::vector<StreamSize> frameStarts;  // the stream's size before each frame
    std::vector<StreamSize> frameEnds;    // the stream's size after each frame
    std::vector<std::size_t> pumpEnds;    // the file's size after each frame's pump
};

TEST_F(SpoolTest, RoundTripGivesTheStreamFromTheFileAloneAndFromMemoryWithTheFile) {
    Begin();
    for (int i = 0; i < 30; ++i) AddFrame();
    EXPECT_EQ(progress, SpoolProgress::Done);
    // Written blocks left memory: what is held is the current block and the
    // one with the delay the next frame will set.
    EXPECT_GT(stream.base, 0u);
    EXPECT_GE(stream.base + 2 * kBlock, Size(stream));

    Bytes saved;
    ASSERT_TRUE(WriteTo(stream, Collect, &saved)); // memory and spool together
    EXPECT_EQ(saved, Reference());

    Scanned found(sink.file);
    ASSERT_EQ(found.scan.finding, SpoolFinding::Recoverable);
    EXPECT_FALSE(found.scan.cutShort);
    EXPECT_EQ(Bytes(found.scan.info, found.scan.info + found.scan.infoSize), (Bytes{'t', 'e', 's', 't'}));
    EXPECT_EQ(found.scan.index.now.frames, 30u);
    const Bytes recovered = found.Stream();
    EXPECT_EQ(recovered, Reference()); // the last frame's delay as it stood: provisional
    EXPECT_EQ(GiflibFrames(recovered), 30u);
}

TEST_F(SpoolTest, RecordsAreWrittenBehindAndBlocksLeaveMemoryOnlyOnceWritten) {
    sink.deferred = true;
    Begin();
    for (int i = 0; i < 30; ++i) AddFrame();
    // Nothing written yet: every block is still held.
    EXPECT_EQ(stream.base, 0u);
    sink.Complete();
    AddFrame();
    sink.Complete();
    AddFrame();
    EXPECT_GE(stream.base + 2 * kBlock, Size(stream));
    sink.Complete();
    // The delays changed after their records were queued; the records kept
    // what they were given, and the overwrites say what changed.
    Scanned found(sink.file);
    ASSERT_EQ(found.scan.finding, SpoolFinding::Recoverable);
    EXPECT_FALSE(found.scan.cutShort);
    EXPECT_EQ(found.Stream(), Reference());
}

TEST_F(SpoolTest, AFullSinkLeavesTheRestForTheNextPump) {
    Begin();
    sink.room = 0;
    AddFrame();
    AddFrame();
    EXPECT_EQ(progress, SpoolProgress::Later);
    sink.room = 1u << 30;
    AddFrame();
    EXPECT_EQ(progress, SpoolProgress::Done);
    Scanned found(sink.file);
    EXPECT_EQ(found.scan.index.now.frames, 3u);
    EXPECT_EQ(found.Stream(), Reference());
}

TEST_F(SpoolTest, ACutAtEveryByteOfTheLastBlockRecoversEveryFrameWhollyBeforeIt) {
    Begin();
    for (int i = 0; i < 12; ++i) AddFrame();
    const Bytes file = sink.file;
    const Bytes whole = Reference();
    ASSERT_GT(file.size(), 2 * kBlock);
    for (std::size_t cut = file.size() - kBlock - kSpoolHeadSize; cut <= file.size(); ++cut) {
        Scanned found(Bytes(file.begin(), file.begin() + cut));
        // The frames whose records all lie before the cut.
        std::uint32_t expected = 0;
        while (expected < pumpEnds.size() && pumpEnds[expected] <= cut) ++expected;
        ASSERT_EQ(found.scan.finding, SpoolFinding::Recoverable) << "cut at " << cut;
        ASSERT_EQ(found.scan.index.now.frames, expected) << "cut at " << cut;
        if (cut == file.size()) {
            ASSERT_FALSE(found.scan.cutShort);
        }
        const Bytes recovered = found.Stream();
        ASSERT_EQ(recovered.size(), frameEnds[expected - 1]) << "cut at " << cut;
        // Byte for byte the recorded stream, but for the last frame's delay:
        // provisional unless its overwrite came before the cut.
        Bytes want(whole.begin(), whole.begin() + recovered.size());
        const std::size_t lastDelay = frameStarts[expected - 1] + kGifDelayOffset;
        if (recovered[lastDelay] == kProvisional) want[lastDelay] = kProvisional;
        ASSERT_EQ(recovered, want) << "cut at " << cut;
        ASSERT_EQ(GiflibFrames(recovered), expected);
        // New records go where the cut's unfinished one began.
        ASSERT_LE(found.scan.index.now.filePosition, cut);
    }
}

TEST_F(SpoolTest, ARecoveredSpoolTakesMoreFramesAndStillRecoversWhole) {
    Begin();
    for (int i = 0; i < 10; ++i) AddFrame();
    Bytes file(sink.file.begin(), sink.file.end() - 5); // killed while writing the last frame
    Scanned found(file);
    ASSERT_EQ(found.scan.index.now.frames, 9u);
    const StreamSize end = found.scan.index.now.end;

    // The next run: the file cut back to its last whole record, the stream
    // holding nothing of the old frames, recording on.
    MemorySink next;
    next.file.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(found.scan.index.now.filePosition));
    SpoolWriter resumed;
    SpoolResume(resumed, next.Sink(), found.scan.index);
    AnimationStream more;
    ResetAt(more, end, kBlock);
    Bytes pixels(kSide * kSide, 3);
    GifWriteGraphicControl(more, 0, kFinal, 0);
    GifWriteFrameImage(more, screen, 0, 0, kSide, kSide, PixelWindow{pixels.data(), kSide, 0});
    EXPECT_EQ(SpoolPump(resumed, more, 10, kNoHeldBytes), SpoolProgress::Done);

    Scanned again(next.file);
    ASSERT_EQ(again.scan.finding, SpoolFinding::Recoverable);
    EXPECT_EQ(again.scan.index.now.frames, 10u);
    const Bytes recovered = again.Stream();
    const Bytes before = Reference();
    EXPECT_EQ(Bytes(recovered.begin(), recovered.begin() + static_cast<std::ptrdiff_t>(end)),
              Bytes(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(end)));
    EXPECT_EQ(GiflibFrames(recovered), 10u);
    SpoolEnd(resumed);
    Dispose(more);
}

TEST_F(SpoolTest, ASavedSpoolOffersNothingUntilMoreFramesCome) {
    Begin();
    for (int i = 0; i < 3; ++i) AddFrame();
    ASSERT_TRUE(SpoolMarkSaved(writer, Size(stream)));
    EXPECT_EQ(Scanned(sink.file).scan.finding, SpoolFinding::Nothing);
    AddFrame();
    EXPECT_EQ(Scanned(sink.file).scan.finding, SpoolFinding::Recoverable);
}

TEST_F(SpoolTest, BytesTakenBackBehindTheSpoolStopIt) {
    Begin();
    AddFrame();
    TruncateTo(stream, Size(stream) - 10);
    EXPECT_EQ(SpoolPump(writer, stream, 1, kNoHeldBytes), SpoolProgress::Fault);
    EXPECT_EQ(writer.fault, SpoolFault::Failed);
}

TEST_F(SpoolTest, AFailedDiskStopsThePumpWithItsReason) {
    Begin();
    AddFrame();
    sink.fault = SpoolFault::DiskFull;
    AddFrame();
    EXPECT_EQ(progress, SpoolProgress::Fault);
    EXPECT_EQ(writer.fault, SpoolFault::DiskFull);
    // What the disk took stays recoverable.
    EXPECT_EQ(Scanned(sink.file).scan.index.now.frames, 1u);
}

// Files that are not spools of ours, or ours damaged past every frame: never
// believed.
TEST_F(SpoolTest, AForeignOrDamagedFileIsRefused) {
    Begin();
    for (int i = 0; i < 4; ++i) AddFrame();
    const Bytes good = sink.file;
    auto flipped = [&](std::size_t at) {
        Bytes f = good;
        f[at] ^= 0x40;
        return f;
    };
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.resize(4000, 0);
    Bytes notGif = good;
    // A whole spool of ours whose stream is not a GIF: its first record's
    // payload changed along with its checksum.
    {
        MemorySink other;
        SpoolWriter w;
        const std::uint8_t info[] = {1};
        ASSERT_TRUE(SpoolBegin(w, other.Sink(), info));
        AnimationStream s;
        ResetAt(s, 0, kBlock);
        const char text[] = "PK\x03\x04 not an animation";
        Append(s, sizeof text, text);
        ASSERT_EQ(SpoolPump(w, s, 1, kNoHeldBytes), SpoolProgress::Done);
        notGif = other.file;
        SpoolEnd(w);
        Dispose(s);
    }
    const struct {
        const char* what;
        Bytes file;
        SpoolFinding finding;
    } cases[] = {
        {"another program's file", png, SpoolFinding::Foreign},
        {"magic changed", flipped(2), SpoolFinding::Foreign},
        {"version changed", flipped(8), SpoolFinding::Foreign},
        {"info changed", flipped(kSpoolHeaderSize + 1), SpoolFinding::Foreign},
        {"first record's head changed", flipped(kSpoolHeaderSize + 4 + 9), SpoolFinding::Damaged},
        {"first record's payload changed", flipped(kSpoolHeaderSize + 4 + kSpoolHeadSize + 3), SpoolFinding::Damaged},
        {"a stream that is no GIF", notGif, SpoolFinding::Damaged},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 10), SpoolFinding::Nothing},
        {"header alone", Bytes(good.begin(), good.begin() + kSpoolHeaderSize + 4), SpoolFinding::Nothing},
        {"empty", Bytes{}, SpoolFinding::Nothing},
    };
    for (const auto& c : cases) EXPECT_EQ(Scanned(c.file).scan.finding, c.finding) << c.what;
    // A change in a later record keeps the frames before it.
    Scanned late(flipped(good.size() - 3));
    EXPECT_EQ(late.scan.finding, SpoolFinding::Recoverable);
    EXPECT_TRUE(late.scan.cutShort);
    EXPECT_EQ(late.scan.index.now.frames, 3u);
}

// A read that fails, or memory that runs short, says nothing about the
// file: the scan neither cuts it at the failure nor calls it foreign.
TEST_F(SpoolTest, AScanThatCannotReadThroughFindsTheSpoolUnreadable) {
    Begin();
    for (int i = 0; i < 6; ++i) AddFrame();
    struct FailingFile {
        const Bytes* file;
        std::uint64_t failFrom;
        static bool Read(void* user, std::uint64_t position, std::span<std::uint8_t> into) {
            auto* self = static_cast<FailingFile*>(user);
            if (position + into.size() > self->failFrom) return false;
            return ReadBytes(const_cast<Bytes*>(self->file), position, into);
        }
    };
    const std::uint64_t size = sink.file.size();
    const struct {
        const char* what;
        std::uint64_t failFrom;
    } cases[] = {
        {"the header", 0},
        {"the info", kSpoolHeaderSize + 1},
        {"the first record's head", kSpoolHeaderSize + 4 + 1},
        {"a later record", size / 2},
        {"the last byte", size - 1},
    };
    for (const auto& c : cases) {
        FailingFile failing{&sink.file, c.failFrom};
        SpoolScan scan;
        ScanSpool({FailingFile::Read, &failing}, size, scan);
        EXPECT_EQ(scan.finding, SpoolFinding::Unreadable) << c.what;
        EXPECT_EQ(scan.index.now.frames, 0u) << c.what;
        SpoolIndexDispose(scan.index);
    }
    // No buffer to check the records with; no room for the index.
    for (long granted : {0L, 1L}) {
        Fake().failAfter = granted;
        Scanned found(sink.file);
        Fake().failAfter = -1;
        EXPECT_EQ(found.scan.finding, SpoolFinding::Unreadable) << granted << " granted";
    }
    EXPECT_EQ(Scanned(sink.file).scan.finding, SpoolFinding::Recoverable);
}

// An index the heap cannot grow stops the spool, not the program; the
// stream goes on whole in memory, and what was queued stays recoverable.
TEST_F(SpoolTest, AnIndexThatCannotGrowStopsTheSpoolAndKeepsTheStreamWhole) {
    Begin();
    AddFrame();
    sink.room = 0; // frames pile up unspooled: the next pump needs many records
    for (int i = 0; i < 150; ++i) AddFrame();
    sink.room = 1u << 30;
    Fake().failAfter = 0;
    EXPECT_EQ(SpoolPump(writer, stream, frames, held), SpoolProgress::Fault);
    Fake().failAfter = -1;
    EXPECT_EQ(writer.fault, SpoolFault::Failed);
    EXPECT_EQ(writer.index.extentCount, writer.index.extentCapacity);
    AddFrame();
    EXPECT_EQ(progress, SpoolProgress::Fault);
    Bytes saved;
    ASSERT_TRUE(WriteTo(stream, Collect, &saved));
    EXPECT_EQ(saved, Reference());
    Scanned found(sink.file);
    ASSERT_EQ(found.scan.finding, SpoolFinding::Recoverable);
    EXPECT_GE(found.scan.index.now.frames, 1u);
    EXPECT_LT(found.scan.index.now.frames, frames);
}

TEST(SpoolFormat, ChecksumsAreZlibsCrc32) {
    const std::uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(JCrc32(text), 0xCBF43926u); // the check value of the standard CRC-32
    EXPECT_EQ(JCrc32(std::span(text).subspan(4), JCrc32(std::span(text).first(4))), 0xCBF43926u);
    EXPECT_EQ(JCrc32({}), 0u);
}

} // namespace
