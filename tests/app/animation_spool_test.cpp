// The recorder's spool on a platform of files in memory: frames spooled as
// the frame step takes them, what saves, New and a full disk do to the
// spool, and the start-up recovery of a spool left behind.
#include "app/animation_spool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/animation.h"
#include "app/animation_save.h"
#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "app/recording.h"
#include "core/list.h"
#include "core/strings.h"
#include "core/timers.h"
#include "gif/spool_recovery.h"
#include "tests/capture/capture_fixture.h"
#include "tests/gif/gif_check.h"
#include "tests/support/fake_seam.h"
#include "tests/support/test_frames.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Small enough that a few dozen noisy frames fill many blocks. SetUp gives it to the stream, and
// the tests measure how much has left memory in multiples of it.
constexpr std::uint32_t kSmallBlock = 4096;

// Spool files as byte vectors by name; one of them open at a time.
struct MemoryFiles {
    // The key order is the order of creation, since Create numbers files upwards, and OpenLeft
    // walks the files in that order. The tests rely on it when they script one answer after
    // another.
    std::map<int, Bytes> files;
    int next = 0;
    // -1 while no file is open. File() uses at(), so a call that needs an open file throws instead
    // of quietly creating one.
    int open = -1;
    // While set, Queue refuses records, but Read still works, so blocks written before the fault
    // can come back.
    SpoolFault fault = SpoolFault::None;
    bool failCreate = false;
    std::uint64_t failReadFrom = ~std::uint64_t{0}; // reads reaching here fail
    std::size_t room = ~std::size_t{0};              // records queued before a drain empties the queue
    std::size_t pending = 0;
    std::string moment;                              // the moment's text, when set
    bool sizeKnown = true;

    Bytes& File() { return files.at(open); }

    static MemoryFiles& Of(void* user) { return *static_cast<MemoryFiles*>(user); }
    static bool Create(void* user) {
        MemoryFiles& m = Of(user);
        if (m.failCreate) return false;
        m.open = m.next++;
        // Indexing the map creates the entry, so a new spool exists with 0 bytes before its first
        // record is queued.
        m.files[m.open];
        return true;
    }
    // The index counts the files present at the time of the call, not their numbers: once file 0
    // is removed, file 100 moves from index 1 to index 0. An index past the end is clamped to
    // end(), which clears more and so tells the caller to stop looking.
    static bool OpenLeft(void* user, int index, bool& more) {
        MemoryFiles& m = Of(user);
        auto it = m.files.begin();
        std::advance(it, std::min<std::size_t>(index, m.files.size()));
        more = it != m.files.end();
        if (!more) return false;
        m.open = it->first;
        return true;
    }
    // An unknown size is reported as all ones, the largest 64-bit value, and not as 0, which is
    // the true size of a spool killed before its first record.
    static std::uint64_t Size(void* user) { return Of(user).sizeKnown ? Of(user).File().size() : ~std::uint64_t{0}; }
    static bool Resume(void* user, std::uint64_t keep) {
        Of(user).File().resize(keep);
        return true;
    }
    // A record is taken whole or refused whole: both checks come before the first insert, so a
    // refusal leaves the file as it was. The room counts calls since the last Drain, not bytes;
    // with room 8 the ninth call is refused. Copied bytes go in front of the borrowed ones.
    static bool Queue(void* user, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed) {
        MemoryFiles& m = Of(user);
        if (m.fault != SpoolFault::None || m.pending >= m.room) return false;
        ++m.pending;
        m.File().insert(m.File().end(), copied.begin(), copied.end());
        m.File().insert(m.File().end(), borrowed.begin(), borrowed.end());
        return true;
    }
    // Queue stores the bytes at once, so whatever was queued already counts as written. There is
    // no delay here between queuing a block and being able to read it back.
    static std::uint64_t Written(void* user) { return Of(user).File().size(); }
    static SpoolFault Fault(void* user) { return Of(user).fault; }
    static bool Read(void* user, std::uint64_t position, std::span<std::uint8_t> into) {
        const Bytes& f = Of(user).File();
        // The end of the read is what counts, and there are no partial reads: with 100 bytes in
        // the file, 20 bytes from position 90 fail and nothing is copied. A failReadFrom of 0
        // fails every read that asks for at least one byte.
        if (position + into.size() > std::min<std::uint64_t>(f.size(), Of(user).failReadFrom)) return false;
        // An empty span or vector may have a null data pointer, which memcpy must not be given
        // even for a count of 0.
        if (!into.empty()) std::memcpy(into.data(), f.data() + position, into.size());
        return true;
    }
    static void Nothing(void*) {}
    static void Drain(void* user) { Of(user).pending = 0; }
    // Without remove the file stays in the map, as a spool left behind would. Either way no file
    // is open afterwards.
    static void Close(void* user, bool remove) {
        MemoryFiles& m = Of(user);
        if (remove) m.files.erase(m.open);
        m.open = -1;
    }
    // A fixed time, so the tests can expect "moment 42" in the alert's text.
    static std::uint64_t Now(void*) { return 42; }
    static void FormatMoment(void* user, std::uint64_t moment, char* text, int size) {
        // As the platform does: the whole text, or none when it does not fit.
        const std::string t = Of(user).moment.empty() ? "moment " + std::to_string(moment) : Of(user).moment;
        // The comparison is strict because the terminating null needs a byte too: a text of 126
        // bytes needs a buffer of at least 127.
        std::snprintf(text, size, "%s", t.size() < std::size_t(size) ? t.c_str() : "");
    }
    // The functions are matched to the fields of SpoolPlatform by position, so their order here
    // matters. The pointer to this object comes back as user in each call, so the object must
    // outlive the use of the platform.
    SpoolPlatform Platform() {
        return {this, Create, OpenLeft, Size, Resume, Queue, Written, Fault, Read, Nothing, Drain, Close, Now,
                FormatMoment};
    }
};

// The sink for saves and spool copies. It appends each piece in the order it arrives and reports
// success every time, so a failure seen by a test comes from the reading side.
bool Collect(void* user, const void* bytes, std::uint32_t count) {
    auto* out = static_cast<Bytes*>(user);
    out->insert(out->end(), static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + count);
    return true;
}

// What the alert was asked and is to answer.
struct Asked {
    std::vector<std::string> messages;
    std::vector<LeftSpoolAnswer> answers;
    // Answers are used up from the front, one for each alert. When they run out the answer is
    // Keep, so an alert a test did not script asks for nothing to be deleted.
    static LeftSpoolAnswer Ask(void* user, const LeftSpool&, const char* message) {
        auto* self = static_cast<Asked*>(user);
        self->messages.push_back(message);
        const LeftSpoolAnswer a = self->answers.empty() ? LeftSpoolAnswer::Keep : self->answers.front();
        if (!self->answers.empty()) self->answers.erase(self->answers.begin());
        return a;
    }
};

// Puts the recorder on a small fake screen with its spool in MemoryFiles. The files belong to the
// fixture and not to the recorder, which is what lets Restart clear the program's state and still
// find them.
class AnimationSpoolTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        JInitTasks();
        ResetRecording();
        ResetRecorderOptions();
        ResetAnimationSpool();
        // Replaces the default blocks with small ones starting at offset 0. This has to come
        // before the first grab, because the tests compare the stream's base with this block size.
        ResetAt(animationStream, 0, kSmallBlock);
        MakeScreen(32, 64, 48, 0x336699);
        // The order is top, left, bottom, right: 60 - 4 = 56 pixels wide and 40 - 8 = 32 high.
        // Grab's loops cover exactly these pixels and must change along with the area.
        SetCaptureArea({8, 4, 40, 60});
        SetRecordingPlatform({});
        SetSpoolPlatform(files.Platform());
        // With nothing kept, a block may leave memory as soon as it is written, so even short
        // recordings have to read the spool back when saved.
        SetSpoolKeptInMemory(0);
        WatchRecordingDepth();
        UpdateRecordButtons();
    }
    void TearDown() override {
        ResetAnimationSpool();
        ResetRecording();
        EndAnimationCapture();
        Dispose(animationStream);
        CaptureTest::TearDown();
    }

    // Grabs with noise over the area: every frame is new and large.
    void Grab(int n) {
        for (int i = 0; i < n; ++i) {
            // A linear congruential generator modulo 2^32. The shift drops the low 8 bits, which
            // repeat after short periods, and leaves a 24-bit colour. The seed carries on from
            // frame to frame, so each picture differs from the last nearly everywhere and
            // compresses badly.
            for (int py = 8; py < 40; ++py)
                for (int px = 4; px < 60; ++px) Pixel(px, py) = (seed = seed * 1664525u + 1013904223u) >> 8;
            GrabFrame();
        }
    }

    // What Save writes: from memory and the spool.
    Bytes Saved() {
        Bytes out;
        EXPECT_TRUE(WriteAnimation(animationStream, Collect, &out));
        return out;
    }

    // Counts the images with a decoder independent of the recorder. A file that does not decode
    // fails the test here and counts as 0 frames, so the caller's comparison is still made.
    std::uint32_t GiflibFrames(const Bytes& file) {
        DecodedGif gif = DecodeWithGiflib(file);
        EXPECT_TRUE(gif);
        return gif ? static_cast<std::uint32_t>(gif->ImageCount) : 0;
    }

    // A new run of the program: nothing in memory, the spool files left.
    void Restart() {
        // Lets go of the spool without deleting its file, unlike SpoolDiscard, so the recovery has
        // something to find. The stream gets default blocks here, not the small ones of SetUp.
        ResetAnimationSpool();
        ResetRecording();
        EndAnimationCapture();
        Dispose(animationStream);
        Reset(animationStream);
        SetSpoolPlatform(files.Platform());
        SetSpoolKeptInMemory(0);
        WatchRecordingDepth();
        UpdateRecordButtons();
    }

    MemoryFiles files;
    std::uint32_t seed = 7;
};

TEST_F(AnimationSpoolTest, FramesGoToTheSpoolAsTheyAreTakenAndWrittenBlocksLeaveMemory) {
    Grab(40);
    ASSERT_EQ(FrameCount(), 40);
    ASSERT_EQ(files.files.size(), 1u);
    // The base is the stream offset at which memory begins; the bytes before it have to come from
    // the spool. Saved() below therefore joins the two sources at this point.
    EXPECT_GT(animationStream.base, 10u * kSmallBlock);
    EXPECT_LE(JListCount(animationStream.fullBlocks), 2);
    const Bytes saved = Saved();
    EXPECT_EQ(GiflibFrames(saved), 40u);

    // The spool alone holds the same animation.
    SpoolScan scan;
    ScanSpool({MemoryFiles::Read, &files}, files.File().size(), scan);
    EXPECT_EQ(scan.finding, SpoolFinding::Recoverable);
    EXPECT_EQ(scan.index.now.frames, 40u);
    Bytes recovered;
    ASSERT_TRUE(SpoolCopy(scan.index, scan.index.now.end, {MemoryFiles::Read, &files}, Collect, &recovered));
    // The spool holds no trailer, since more frames may follow. The save adds one, so it is added
    // here before the two are compared byte by byte.
    recovered.push_back(kGifTrailer);
    EXPECT_EQ(recovered, saved);
    // The scan's index belongs to the caller, so each test that scans disposes of it.
    SpoolIndexDispose(scan.index);
}

TEST_F(AnimationSpoolTest, UpToTheKeptSizeTheStreamStaysInMemoryAndIsSpooledAllTheSame) {
    SetSpoolKeptInMemory(12 * kSmallBlock);
    Grab(40);
    // Only the blocks past the kept size left memory.
    EXPECT_GT(animationStream.base, 0u);
    // Blocks leave memory whole, so what stays may exceed the kept size by up to one block:
    // between 12 * 4096 = 49152 and 13 * 4096 = 53248 bytes.
    EXPECT_LE(Size(animationStream) - animationStream.base, 12u * kSmallBlock + kSmallBlock);
    EXPECT_GE(Size(animationStream) - animationStream.base, 12u * kSmallBlock);
    EXPECT_EQ(GiflibFrames(Saved()), 40u);
    SpoolScan scan;
    ScanSpool({MemoryFiles::Read, &files}, files.File().size(), scan);
    EXPECT_EQ(scan.index.now.frames, 40u);
    SpoolIndexDispose(scan.index);
}

TEST_F(AnimationSpoolTest, ASaveWithEverythingInMemoryDeletesTheSpoolAndTheNextFrameBeginsANewOne) {
    // Swaps the small blocks of SetUp for the default ones, so that three frames stay in memory
    // and the save needs nothing from the spool.
    Dispose(animationStream);
    Reset(animationStream);
    Grab(3);
    ASSERT_EQ(files.files.size(), 1u);
    // The four steps of a save, in order: the spool is told first, the bytes are written, the
    // stream is marked clean, and then the spool's fate is settled. Here memory holds everything,
    // so the file can go.
    SpoolBeforeSave();
    Saved();
    MarkSaved(animationStream);
    SpoolAfterSave();
    EXPECT_TRUE(files.files.empty());
    Grab(1);
    ASSERT_EQ(files.files.size(), 1u);
    SpoolScan scan;
    ScanSpool({MemoryFiles::Read, &files}, files.File().size(), scan);
    EXPECT_EQ(scan.index.now.frames, 4u); // the whole animation, from its header on
    SpoolIndexDispose(scan.index);
}

TEST_F(AnimationSpoolTest, ASaveOfAStreamPartlyOnDiskMarksTheSpoolSaved) {
    Grab(20);
    ASSERT_GT(animationStream.base, 0u);
    SpoolBeforeSave();
    Saved();
    MarkSaved(animationStream);
    SpoolAfterSave();
    ASSERT_EQ(files.files.size(), 1u); // the saves to come still read it
    SpoolScan scan;
    ScanSpool({MemoryFiles::Read, &files}, files.File().size(), scan);
    // The file is still there, but a scan finds nothing to recover, so a start after this save
    // would have no unsaved animation in it to offer.
    EXPECT_EQ(scan.finding, SpoolFinding::Nothing);
    SpoolIndexDispose(scan.index);
    Grab(1);
    EXPECT_EQ(GiflibFrames(Saved()), 21u);
}

TEST_F(AnimationSpoolTest, NewAndQuitDeleteTheSpool) {
    Grab(2);
    ASSERT_EQ(files.files.size(), 1u);
    SpoolDiscard();
    EXPECT_TRUE(files.files.empty());
}

TEST_F(AnimationSpoolTest, WithoutASpoolTheRecordingGoesOnInMemoryAndThePanelSaysSo) {
    files.failCreate = true;
    Grab(5);
    EXPECT_EQ(FrameCount(), 5);
    // With no file to read them back from, blocks must stay in memory, so the base stays at 0 even
    // though the kept size is 0.
    EXPECT_EQ(animationStream.base, 0u);
    EXPECT_EQ(GiflibFrames(Saved()), 5u);
    EXPECT_STREQ(RecordingMessage(), AppText(Text::SpoolFailed));
    EXPECT_TRUE(RecordButtons().start && RecordButtons().grab);
    // The spool, the stream and the recorder's own state are cleared one by one, and with them the
    // failure message.
    SpoolDiscard();
    Clear(animationStream);
    DiscardAnimation();
    EXPECT_STREQ(RecordingMessage(), "");
}

TEST_F(AnimationSpoolTest, ASpoolThatStopsOnAWriteFailureLeavesTheRecordingInMemoryAndThePanelSaysSo) {
    Grab(12);
    ASSERT_GT(animationStream.base, 0u);
    EXPECT_STREQ(RecordingMessage(), "");
    // The blocks that already left memory remain readable; new records are refused. The 15 frames
    // of the save therefore come partly from the file and partly from memory.
    files.fault = SpoolFault::Failed;
    Grab(3);
    EXPECT_STREQ(RecordingMessage(), AppText(Text::SpoolFailed));
    EXPECT_EQ(FrameCount(), 15);
    EXPECT_EQ(GiflibFrames(Saved()), 15u);
}

TEST_F(AnimationSpoolTest, StopQueuesEverythingRecordedWhenTheQueueWasFull) {
    // From the ninth record on Queue refuses until a drain sets the count back to 0. A full queue
    // is not a fault, so SpoolAtStop has to catch up on the records that were turned away, and all
    // 10 frames must be in the file.
    files.room = 8;
    Grab(10);
    SpoolAtStop();
    SpoolScan scan;
    ScanSpool({MemoryFiles::Read, &files}, files.File().size(), scan);
    EXPECT_EQ(scan.index.now.frames, 10u);
    EXPECT_FALSE(scan.cutShort);
    SpoolIndexDispose(scan.index);
}

TEST_F(AnimationSpoolTest, FramesAddedBesideTheRecordingAreCountedWithIt) {
    Grab(1);
    AppendTestFrames(animationStream, 3);
    // The test frames went straight into the stream, past the frame step, so the spool has to be
    // told of them. The scan must then count 1 + 3 + 1 = 5 frames.
    EXPECT_EQ(SpoolNewFrames(3), SpoolFault::None);
    Grab(1);
    EXPECT_TRUE(SpoolOpen());
    EXPECT_STREQ(RecordingMessage(), "");
    SpoolScan scan;
    ScanSpool({MemoryFiles::Read, &files}, files.File().size(), scan);
    EXPECT_EQ(scan.index.now.frames, 5u);
    // The spool holds what memory does (the test frames' 96 by 96 pictures
    // overrun the recorded screen, so no decoder is asked).
    Bytes spooled;
    EXPECT_TRUE(SpoolCopy(scan.index, scan.index.now.end, {MemoryFiles::Read, &files}, Collect, &spooled));
    spooled.push_back(kGifTrailer);
    EXPECT_EQ(spooled, Saved());
    SpoolIndexDispose(scan.index);
}

TEST_F(AnimationSpoolTest, AFullDiskStopsTheRecordingWithItsOwnMessageAndKeepsItSaveable) {
    Grab(12);
    const StreamSize onDisk = animationStream.base;
    ASSERT_GT(onDisk, 0u);
    files.fault = SpoolFault::DiskFull;
    StartRecording();
    // The countdown, then a frame a tick, each new, until the stop.
    for (int i = 0; i < 20 && Recording(); ++i) {
        for (int py = 8; py < 40; ++py)
            for (int px = 4; px < 60; ++px) Pixel(px, py) = (seed = seed * 1664525u + 1013904223u) >> 8;
        // A second passes in each round, and the due tasks then run the countdown and the frame
        // step. The limit of 20 rounds ends the test even if the recording never stops by itself.
        Fake().tick += 1000;
        JRunDueTasks();
    }
    EXPECT_FALSE(Recording());
    EXPECT_TRUE(DiskFull());
    EXPECT_STREQ(RecordingMessage(), AppText(Text::SpoolDiskFull));
    const RecordButtonStates buttons = RecordButtons();
    // Stricter than after SpoolFault::Failed or a failed Create, where recording may go on in
    // memory: with the disk full, no button is left enabled.
    EXPECT_FALSE(buttons.start || buttons.grab || buttons.stop);
    const std::int32_t frames = FrameCount();
    EXPECT_EQ(frames, 13); // the frame the disk refused is kept in memory
    // What reached the disk comes back from it, the rest from memory.
    EXPECT_EQ(GiflibFrames(Saved()), std::uint32_t(frames));
    // Discarding the animation also clears the disk-full state, which would otherwise outlast the
    // recording it belongs to.
    DiscardAnimation();
    EXPECT_FALSE(DiskFull());
    EXPECT_STREQ(RecordingMessage(), "");
}

TEST_F(AnimationSpoolTest, RecoverMakesALeftSpoolTheUnsavedAnimation) {
    Grab(30);
    const Bytes before = Saved();
    Restart();
    Asked asked;
    asked.answers = {LeftSpoolAnswer::Recover};
    ASSERT_EQ(RecoverLeftSpools(Asked::Ask, &asked), 30);
    // Adopted without a source, the animation can be saved but not continued: the recorder has
    // nothing to match new frames against, so the grab further down must change nothing.
    AdoptRecoveredAnimation(30, nullptr);
    ASSERT_EQ(asked.messages.size(), 1u);
    // rfind with position 0 matches only at the start of the string, so this checks a prefix and
    // leaves the size that follows the frame count open.
    EXPECT_EQ(asked.messages[0].rfind("An unsaved animation from moment 42 (30 frames, ", 0), 0u) << asked.messages[0];
    EXPECT_EQ(FrameCount(), 30);
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(Saved(), before);
    // It takes no frames; the panel says so.
    EXPECT_STREQ(RecordingMessage(), AppText(Text::RecoveredOnly));
    EXPECT_FALSE(RecordButtons().start || RecordButtons().grab);
    Grab(1);
    EXPECT_EQ(FrameCount(), 30);
    // A save leaves it clean and its spool marked; New deletes the spool.
    MarkSaved(animationStream);
    SpoolAfterSave();
    SpoolDiscard();
    Clear(animationStream);
    DiscardAnimation();
    EXPECT_TRUE(files.files.empty());
    EXPECT_EQ(FrameCount(), 0);
    EXPECT_STREQ(RecordingMessage(), "");
}

TEST_F(AnimationSpoolTest, RecordingGoesOnIntoARecoveredAnimationWhenTheScreenGivesTheSameColours) {
    Grab(10);
    Restart();
    Asked asked;
    asked.answers = {LeftSpoolAnswer::Recover};
    ASSERT_EQ(RecoverLeftSpools(Asked::Ask, &asked), 10);
    ASSERT_NE(RecoveredSource(), nullptr);
    const JRect area = RecoveredSource()->area;
    EXPECT_TRUE(area.top == 8 && area.left == 4 && area.bottom == 40 && area.right == 60);
    SetCaptureArea({0, 0, 20, 20}); // the panel's default, which the recovered area replaces
    // With the source passed on, the recorder takes over its area and may continue. The controls
    // are then locked, because new frames have to fit the area of those already there.
    AdoptRecoveredAnimation(10, RecoveredSource());
    EXPECT_TRUE(captureArea.top == 8 && captureArea.left == 4 && captureArea.bottom == 40 && captureArea.right == 60);
    EXPECT_TRUE(AnimationControlsLocked());
    EXPECT_STREQ(RecordingMessage(), "");
    EXPECT_TRUE(RecordButtons().start && RecordButtons().grab);
    Grab(2);
    EXPECT_EQ(FrameCount(), 12);
    const Bytes saved = Saved();
    EXPECT_EQ(GiflibFrames(saved), 12u);
    // The first new frame is whole, the second only what changed.
    DecodedGif gif = DecodeWithGiflib(saved);
    ASSERT_TRUE(gif);
    // Index 10 is the eleventh image, the first after the ten recovered ones. It covers the whole
    // area, 60 - 4 = 56 by 40 - 8 = 32.
    EXPECT_EQ(gif->SavedImages[10].ImageDesc.Width, 56);
    EXPECT_EQ(gif->SavedImages[10].ImageDesc.Height, 32);
    // And it is spooled on: a kill now loses none of the twelve.
    ResetAnimationSpool();
    Restart();
    // Ask removed the earlier answer when it was used, so the second recovery needs a new one;
    // without it the spool would be kept and 0 frames recovered.
    asked.answers = {LeftSpoolAnswer::Recover};
    EXPECT_EQ(RecoverLeftSpools(Asked::Ask, &asked), 12);
}

TEST_F(AnimationSpoolTest, ARecoveredAnimationOfAnotherDepthTakesNoFrames) {
    Grab(4);
    Restart();
    MakeScreen(8, 64, 48, 3); // 256 colours now, millions then
    CheckRecordingDepth();
    Asked asked;
    asked.answers = {LeftSpoolAnswer::Recover};
    ASSERT_EQ(RecoverLeftSpools(Asked::Ask, &asked), 4);
    // The source is passed on as in the test before, so it is the changed depth alone that makes
    // the recorder refuse frames. The four recovered ones can still be saved.
    AdoptRecoveredAnimation(4, RecoveredSource());
    GrabFrame();
    EXPECT_EQ(FrameCount(), 4);
    EXPECT_STREQ(RecordingMessage(), AppText(Text::RecoveredOnly));
    EXPECT_FALSE(RecordButtons().start || RecordButtons().grab);
    EXPECT_EQ(GiflibFrames(Saved()), 4u);
}

TEST_F(AnimationSpoolTest, ALongLocalisedDateAndTimeReachesTheAlert) {
    Grab(2);
    Restart();
    std::string when;
    for (int i = 0; i < 60; ++i) when += "\xC3\xA9"; // 60 times e acute: 120 bytes
    when += " 23:59";
    files.moment = when;
    Asked asked;
    // No answer is scripted, so the spool is kept; the test looks at the alert's text alone. The
    // date is 120 + 6 = 126 bytes, and a buffer too short for it would leave an empty date in the
    // message.
    RecoverLeftSpools(Asked::Ask, &asked);
    ASSERT_EQ(asked.messages.size(), 1u);
    EXPECT_EQ(asked.messages[0].rfind("An unsaved animation from " + when + " (2 frames, ", 0), 0u) << asked.messages[0];
}

// A read that fails at start is no reason to cut or delete a spool: it is
// not offered, and stays whole for the next start.
TEST_F(AnimationSpoolTest, ASpoolThatCannotBeReadAtStartIsLeftWholeForTheNextStart) {
    Grab(30);
    // Copied while the spool is still open, since File() needs an open file and Restart lets go of
    // it.
    const Bytes left = files.File();
    const struct {
        const char* what;
        // 0 fails the first read, half the size lets the early records through and fails a later
        // one, and all ones turns the read failure off so that the unknown size is tested alone.
        std::uint64_t failReadFrom;
        bool sizeKnown;
    } cases[] = {
        {"the header unread", 0, true},
        {"a record unread", left.size() / 2, true},
        {"the size unknown", ~std::uint64_t{0}, false},
    };
    for (const auto& c : cases) {
        Restart();
        files.failReadFrom = c.failReadFrom;
        files.sizeKnown = c.sizeKnown;
        Asked asked;
        // Recover is scripted although no alert may appear: if the spool were offered after all,
        // it would be recovered and the checks below would notice.
        asked.answers = {LeftSpoolAnswer::Recover};
        EXPECT_EQ(RecoverLeftSpools(Asked::Ask, &asked), 0) << c.what;
        EXPECT_TRUE(asked.messages.empty()) << c.what;
        ASSERT_EQ(files.files.size(), 1u) << c.what;
        // Comparing the contents catches a spool that was cut through Resume as well as one that
        // was deleted.
        EXPECT_EQ(files.files.begin()->second, left) << c.what;
        EXPECT_EQ(FrameCount(), 0);
    }
    Restart();
    // Both switches live in the fixture's files and survive Restart, so they must be set back by
    // hand before the last recovery.
    files.failReadFrom = ~std::uint64_t{0};
    files.sizeKnown = true;
    Asked asked;
    asked.answers = {LeftSpoolAnswer::Recover};
    EXPECT_EQ(RecoverLeftSpools(Asked::Ask, &asked), 30);
}

TEST_F(AnimationSpoolTest, LeftSpoolsAreDiscardedKeptOrDeletedAsAnswered) {
    Grab(3); // a spool with frames
    ResetAnimationSpool();
    files.files[100] = Bytes(3000, 0x5A); // not ours
    // Just two alerts are expected for three files: the empty one is deleted without asking.
    files.files[101] = {};                 // ours, killed before it held anything
    Restart();
    Asked asked;
    // Given in file order: Discard goes to the recorded spool, which has the lowest number, and
    // Keep to file 100.
    asked.answers = {LeftSpoolAnswer::Discard, LeftSpoolAnswer::Keep};
    EXPECT_EQ(RecoverLeftSpools(Asked::Ask, &asked), 0);
    ASSERT_EQ(asked.messages.size(), 2u);
    EXPECT_EQ(asked.messages[0].rfind("An unsaved animation from moment 42 (3 frames, ", 0), 0u);
    EXPECT_STREQ(asked.messages[1].c_str(), AppText(Text::SpoolNotRecoverable));
    // Discarded and emptied ones are gone; the foreign one was kept.
    ASSERT_EQ(files.files.size(), 1u);
    EXPECT_EQ(files.files.begin()->first, 100);
    EXPECT_EQ(FrameCount(), 0);
    EXPECT_FALSE(IsDirty(animationStream));

    // A second pass in the same run finds file 100 again, because Keep left it in place, and this
    // time the answer removes it.
    asked.answers = {LeftSpoolAnswer::Discard};
    RecoverLeftSpools(Asked::Ask, &asked);
    EXPECT_TRUE(files.files.empty());
}

} // namespace
