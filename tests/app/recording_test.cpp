// Recording control on the fake seam: the timer tasks run as the event loop
// runs them, the tick moves as the test says, the keys, the beep, the pause
// and the pictures are recorded.
#include "app/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/animation.h"
#include "app/animation_save.h"
#include "app/byte_size.h"
#include "app/capture_area.h"
#include "app/frame_rate.h"
#include "app/recorder_options.h"
#include "core/memory.h"
#include "core/timers.h"
#include "gif/animation_stream.h"
#include "gif/gif_writer.h"
#include "tests/capture/capture_fixture.h"
#include "tests/gif/gif_check.h"
#include "tests/gif/pillow_frames.h"
#include "tests/support/fake_seam.h"

namespace {

constexpr std::uint16_t kCtrlAltShift = kStartStopKeys, kCtrlShiftSpace = kGrabKeys, kCtrlAlt = kHeldCtrl | kHeldAlt;

class RecordingTest : public CaptureTest {
  protected:
    void SetUp() override {
        CaptureTest::SetUp();
        JInitTasks();
        ResetRecording();
        ResetRecorderOptions();
        Reset(animationStream);
        MakeScreen(32, 64, 48, 0x336699);
        SetCaptureArea({8, 4, 40, 60});
        SetRecordingPlatform({this, HeldKeys, Beep, Wait, SaveScreen, DrawPicture, RestoreScreen, nullptr});
        AddRecordingListener(Listen, this);
        WatchRecordingDepth();
        UpdateRecordButtons();
        ShowFrameStatus();
        log.clear();
        changes.clear();
    }
    void TearDown() override {
        ResetRecording();
        EndAnimationCapture();
        Dispose(animationStream);
        CaptureTest::TearDown();
    }

    // Passes of the event loop until `ms` have passed: each runs the due
    // tasks; the tick jumps to the next due task in between.
    void RunFor(std::uint32_t ms) {
        const std::uint32_t end = Fake().tick + ms;
        while (std::int32_t(Fake().tick - end) < 0) {
            if (JAnyTaskDue()) {
                JRunDueTasks();
                continue;
            }
            std::int32_t wait = JMillisecondsUntilNextTask();
            if (wait < 0 || Fake().tick + std::uint32_t(wait) > end) break;
            Fake().tick += std::uint32_t(wait > 0 ? wait : 1);
        }
        if (std::int32_t(Fake().tick - end) < 0) Fake().tick = end;
    }

    static std::uint16_t HeldKeys(void* user) { return static_cast<RecordingTest*>(user)->keys; }
    static void Beep(void* user) { static_cast<RecordingTest*>(user)->log.push_back("beep"); }
    // The pause comes in slices, logged as one wait; `keysInPause` says
    // what is held from the time in the pause on.
    static void Wait(void* user, std::uint32_t ms) {
        auto* self = static_cast<RecordingTest*>(user);
        if (!self->log.empty() && self->log.back().rfind("wait ", 0) == 0)
            self->log.back() = "wait " + std::to_string(std::stoul(self->log.back().substr(5)) + ms);
        else
            self->log.push_back("wait " + std::to_string(ms));
        self->pauseMs += ms;
        Fake().tick += ms;
        for (const auto& [at, held] : self->keysInPause)
            if (self->pauseMs >= at) self->keys = held;
    }
    static void SaveScreen(void* user, JRect r) {
        static_cast<RecordingTest*>(user)->log.push_back("save " + std::to_string(r.left) + "," +
                                                         std::to_string(r.top));
    }
    static void DrawPicture(void* user, Picture picture, JRect) {
        auto* self = static_cast<RecordingTest*>(user);
        self->log.push_back("draw " + std::to_string(ResourceNumber(picture)) + " at " + std::to_string(Fake().tick));
    }
    static void RestoreScreen(void* user) { static_cast<RecordingTest*>(user)->log.push_back("restore"); }
    static void Listen(void* user, RecordingChange change) { static_cast<RecordingTest*>(user)->changes.push_back(change); }

    // The screen changes between frames so that every tick writes one.
    void ChangeScreenAtEveryGrab(std::uint32_t msPerFrame = 0) {
        auto grab = Fake().screen;
        Fake().screen = [this, grab, msPerFrame](int x, int y, bool cursor, JDibImage* image) {
            grabTicks.push_back(Fake().tick);
            // Inside the border, which would hide a change on the area's edge.
            FillRect(20, 20, 21, 21, grabTicks.size() & 1 ? 0xFFFFFF : 0x000000);
            Fake().tick += msPerFrame;
            return grab(x, y, cursor, image);
        };
    }

    // Noise over the whole area at every grab: each frame is large.
    void NoiseAtEveryGrab() {
        auto grab = Fake().screen;
        Fake().screen = [this, grab](int x, int y, bool cursor, JDibImage* image) {
            for (int py = 8; py < 40; ++py)
                for (int px = 4; px < 60; ++px) Pixel(px, py) = (noiseSeed = noiseSeed * 1664525u + 1013904223u) >> 8;
            return grab(x, y, cursor, image);
        };
    }

    std::uint16_t keys = 0;
    std::uint32_t pauseMs = 0;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> keysInPause;
    std::uint32_t noiseSeed = 1;
    std::vector<std::string> log;
    std::vector<RecordingChange> changes;
    std::vector<std::uint32_t> grabTicks;
};

std::string StatusFor(std::int32_t frames) {
    char size[kByteSizeTextSize];
    FormatByteSize(Size(animationStream), size);
    return std::to_string(frames) + (frames == 1 ? " Frame (" : " Frames (") + size + ")";
}

} // namespace

TEST(ByteSize, TruncatesTenthsAndDropsThemFromAHundredUnits) {
    struct Case {
        std::uint64_t count;
        const char* text;
    };
    constexpr Case kCases[] = {
        {0, "0 bytes"},       {1, "1 byte"},    {2, "2 bytes"},       {1023, "1023 bytes"},
        {1024, "1K"},         {1126, "1K"},     {1127, "1.1K"},       {1535, "1.4K"},
        {102400, "100K"},     {102503, "100K"}, {1048575, "1023K"},   {1048576, "1M"},
        {1572864, "1.5M"},    {1073741823, "1023M"}, {1073741824, "1G"}, {1288490189, "1.2G"},
        {4294967295u, "3.9G"}, {4294967296u, "4G"}, {4831838208u, "4.5G"}, {1099511627776u, "1024G"},
    };
    for (const Case& c : kCases) {
        char text[kByteSizeTextSize];
        EXPECT_STREQ(FormatByteSize(c.count, text), c.text) << c.count;
    }
}

TEST(FrameRates, TheTwelveEntriesSetTheirPeriods) {
    constexpr std::uint16_t kPeriods[12] = {5000, 4000, 3000, 2000, 1000, 500, 333, 250, 200, 100, 50, 25};
    for (int i = 0; i < 12; ++i) {
        SetFramePeriod(i);
        EXPECT_EQ(recorderOptions.framePeriodMs, kPeriods[i]) << "entry " << i;
    }
    SetFramePeriod(12);
    SetFramePeriod(-1);
    EXPECT_EQ(recorderOptions.framePeriodMs, 25) << "an entry outside the table changes nothing";
    EXPECT_EQ(kFrameRates[kDefaultFrameRate].periodMs, 333);
    ResetRecorderOptions();
}

TEST(PictureRect, CentresThePictureInTheOutlineTruncatingTowardsZero) {
    // The default area's outline (-1, -1) to (441, 331).
    JRect r = PictureRect({-1, -1, 331, 441}, 1);
    EXPECT_EQ(r.left, 188);
    EXPECT_EQ(r.top, 133);
    EXPECT_EQ(r.right - r.left, 64);
    EXPECT_EQ(r.bottom - r.top, 63);
    // Off the top-left: (-110 - 64) / 2 = -87, (-21 - 63) / 2 = -42.
    r = PictureRect({-20, -100, -1, -10}, 1);
    EXPECT_EQ(r.left, -87);
    EXPECT_EQ(r.top, -42);
    // Twice the size on a display of twice the dpi: (440 - 128) / 2, (330 - 126) / 2.
    r = PictureRect({-1, -1, 331, 441}, 2);
    EXPECT_EQ(r.left, 156);
    EXPECT_EQ(r.top, 102);
    EXPECT_EQ(r.right - r.left, 128);
    EXPECT_EQ(r.bottom - r.top, 126);
}

TEST_F(RecordingTest, HotKeysActOncePerPress) {
    struct Step {
        std::uint16_t keys;
        HotKey meaning;
    };
    constexpr Step kSteps[] = {
        {kCtrlAltShift, HotKey::StartStop}, {kCtrlAltShift, HotKey::None}, // held: once
        {kCtrlAlt, HotKey::None},           {kCtrlAltShift, HotKey::StartStop}, // Shift again
        {kCtrlShiftSpace, HotKey::Grab},    {kCtrlShiftSpace, HotKey::None},
        {15, HotKey::None},                 {0, HotKey::None},
        {kCtrlShiftSpace, HotKey::Grab},
    };
    for (const Step& s : kSteps) {
        keys = s.keys;
        EXPECT_EQ(ReadHotKeys(), s.meaning) << "keys " << s.keys;
    }
}

TEST_F(RecordingTest, StartThenStopWithinASecondTakesNoFrameAndShowsThePause) {
    StartHotKeyPoll();
    StartRecording();
    EXPECT_TRUE(Recording());
    EXPECT_EQ(RecordButtons().stop, true);
    EXPECT_EQ(RecordButtons().start, false);
    RunFor(500);
    StopRecording();
    RunFor(3000);
    const JRect picture = PictureRect(selectionRect, 1);
    const std::string save = "save " + std::to_string(picture.left) + "," + std::to_string(picture.top);
    const std::vector<std::string> expected = {save, "draw 514 at 1", "restore", save, "draw 517 at 500",
                                               "wait 750", "restore"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(FrameCount(), 0);
    EXPECT_EQ(grabs, 0);
    EXPECT_FALSE(Recording());
    EXPECT_EQ(CountdownRemaining(), 0);
    EXPECT_EQ(FrameStatusText(), std::string("0 Frames (0 bytes)"));
    EXPECT_TRUE(RecordButtons().start && RecordButtons().grab && !RecordButtons().stop);
}

TEST_F(RecordingTest, CountdownShowsThreeTwoOneASecondEachThenRecords) {
    ChangeScreenAtEveryGrab();
    StartRecording();
    RunFor(3050);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[1], "draw 514 at 1");
    EXPECT_EQ(log[2], "draw 513 at 1002");
    EXPECT_EQ(log[3], "draw 512 at 2003");
    EXPECT_EQ(log[4], "restore");
    EXPECT_TRUE(grabTicks.empty()) << "the screen under the 1 repaints before the first frame";
    RunFor(100);
    ASSERT_EQ(grabTicks.size(), 1u);
    // The 1 went at 3004; tasks run a millisecond after they are due here, as the digits show.
    EXPECT_EQ(grabTicks[0], 3105u) << "the first frame follows the last digit's going by 100 ms";
    EXPECT_EQ(FrameCount(), 1);
    EXPECT_TRUE(AnimationControlsLocked());
    EXPECT_EQ(FrameStatusText(), StatusFor(1));
}

TEST_F(RecordingTest, TheStartKeysStartOnceAndStopOnTheNextPress) {
    ChangeScreenAtEveryGrab();
    StartHotKeyPoll();
    keys = kCtrlAltShift;
    RunFor(1000); // five polls and a countdown step while the keys stay held
    EXPECT_TRUE(Recording());
    EXPECT_EQ(CountdownRemaining(), 3);
    RunFor(3000);
    EXPECT_TRUE(Recording()) << "held keys do not stop what they started";
    EXPECT_GT(FrameCount(), 0);
    keys = kCtrlAlt;
    RunFor(400);
    keys = kCtrlAltShift;
    RunFor(400);
    EXPECT_FALSE(Recording());
    EXPECT_NE(std::find(log.begin(), log.end(), "wait 750"), log.end());
}

TEST_F(RecordingTest, AStopBeforeTheFirstFrameTakesNone) {
    ChangeScreenAtEveryGrab();
    StartRecording();
    RunFor(3050); // the 1 has gone, the first frame is not due yet
    StopRecording();
    RunFor(1000);
    EXPECT_TRUE(grabTicks.empty());
    EXPECT_EQ(FrameCount(), 0);
}

// The keys go up and down again inside the pause after a Stop made with
// them: the new press starts the next recording; held throughout, nothing.
TEST_F(RecordingTest, APressInsideThePauseAfterStopIsNotLost) {
    struct Case {
        std::vector<std::pair<std::uint32_t, std::uint16_t>> inPause;
        bool startsAgain;
    };
    const Case cases[] = {{{{200, 0}, {400, kCtrlAltShift}}, true},
                          {{{300, kCtrlAlt}, {500, kCtrlAltShift}}, true},
                          {{}, false}};
    for (const Case& c : cases) {
        ResetRecording();
        SetRecordingPlatform({this, HeldKeys, Beep, Wait, SaveScreen, DrawPicture, RestoreScreen, nullptr});
        ChangeScreenAtEveryGrab();
        StartHotKeyPoll();
        keys = kCtrlAltShift;
        RunFor(4500);
        keys = 0;
        RunFor(400);
        ASSERT_TRUE(Recording());
        keysInPause = c.inPause;
        pauseMs = 0;
        keys = kCtrlAltShift; // the press that stops
        RunFor(300);
        ASSERT_FALSE(Recording());
        ASSERT_GE(pauseMs, 750u);
        RunFor(400);
        EXPECT_EQ(Recording(), c.startsAgain) << c.inPause.size() << " changes in the pause";
        keys = 0;
        RunFor(300);
    }
}

TEST_F(RecordingTest, TheGrabKeysDoNothingWhileRecording) {
    ChangeScreenAtEveryGrab();
    StartHotKeyPoll();
    StartRecording();
    keys = kCtrlShiftSpace;
    RunFor(2500); // still counting down: a grab would take a frame now
    EXPECT_EQ(FrameCount(), 0);
    EXPECT_EQ(grabs, 0);
    StopRecording();
    keys = 0;
    RunFor(400);
    keys = kCtrlShiftSpace;
    RunFor(400);
    EXPECT_EQ(FrameCount(), 1) << "idle, the same keys grab";
}

TEST_F(RecordingTest, TheRegisteredGrabKeyGrabsEachPressWhileIdleAndThePollLeavesItThat) {
    ChangeScreenAtEveryGrab();
    StartHotKeyPoll();
    UseRegisteredGrabKey();
    GrabKeyPressed();
    EXPECT_EQ(FrameCount(), 1);
    keys = kCtrlShiftSpace; // the same press, seen by the poll as well
    RunFor(400);
    EXPECT_EQ(FrameCount(), 1) << "one press, one grab";
    keys = 0;
    GrabKeyPressed();
    EXPECT_EQ(FrameCount(), 2);
    StartRecording();
    RunFor(1500); // counting down
    GrabKeyPressed();
    EXPECT_EQ(FrameCount(), 2) << "not while counting down";
    StopRecording();
    Fake().depth = 15;
    CheckRecordingDepth();
    log.clear();
    GrabKeyPressed();
    EXPECT_EQ(log, (std::vector<std::string>{"beep"})) << "Grab disabled";
    EXPECT_EQ(FrameCount(), 2);
}

TEST_F(RecordingTest, ADepthChangeReachesTheButtonsAndTheMessage) {
    EXPECT_STREQ(DepthMessage(), "");
    Fake().depth = 15;
    CheckRecordingDepth();
    EXPECT_FALSE(RecordButtons().start || RecordButtons().grab || RecordButtons().stop);
    EXPECT_NE(std::string(DepthMessage()).find("does not support"), std::string::npos) << DepthMessage();
    EXPECT_NE(std::find(changes.begin(), changes.end(), RecordingChange::Depth), changes.end());
    Fake().depth = 32;
    CheckRecordingDepth();
    EXPECT_STREQ(DepthMessage(), "");
    EXPECT_TRUE(RecordButtons().start && RecordButtons().grab && !RecordButtons().stop);
}

TEST_F(RecordingTest, AKeyForADisabledButtonBeeps) {
    Fake().depth = 15;
    CheckRecordingDepth();
    EXPECT_FALSE(RecordButtons().start || RecordButtons().grab || RecordButtons().stop);
    StartHotKeyPoll();
    keys = kCtrlAltShift;
    RunFor(300);
    keys = kCtrlShiftSpace;
    RunFor(300);
    EXPECT_EQ(log, (std::vector<std::string>{"beep", "beep"}));
    EXPECT_FALSE(Recording());
}

TEST_F(RecordingTest, SlowFramesAtFortyFramesPerSecondComeOneEverySixtyMilliseconds) {
    ChangeScreenAtEveryGrab(60);
    SetFramePeriod(11);
    StartRecording();
    RunFor(3000); // countdown; the first frame at once
    const std::size_t before = grabTicks.size();
    RunFor(1200);
    const std::size_t frames = grabTicks.size() - before;
    EXPECT_GE(frames, 19u);
    EXPECT_LE(frames, 21u);
    for (std::size_t i = before + 1; i < grabTicks.size(); ++i)
        EXPECT_LE(grabTicks[i] - grabTicks[i - 1], 61u) << "a slow frame delays the next by its own length only";
}

// A clock that moves one millisecond per event-loop pass, frames that take
// 0 to 19 ms of it: over 1,000 periods of 25 ms every frame is taken within
// its work time of its deadline (no drift), and the saved delays add up to
// the time recorded.
TEST_F(RecordingTest, FramesKeepTheirDeadlinesOverAThousandPeriods) {
    std::uint32_t work = 7;
    auto grab = Fake().screen;
    Fake().screen = [&, grab](int x, int y, bool cursor, JDibImage* image) {
        grabTicks.push_back(Fake().tick);
        FillRect(20, 20, 21, 21, grabTicks.size() & 1 ? 0xFFFFFF : 0x000000);
        work = (work * 37 + 11) % 20;
        Fake().tick += work;
        return grab(x, y, cursor, image);
    };
    SetFramePeriod(11); // 40 fps
    StartRecording();
    while (grabTicks.empty()) RunFor(1); // the countdown; then the first frame
    while (grabTicks.size() <= 1000) {
        ++Fake().tick;
        if (JAnyTaskDue()) JRunDueTasks();
    }
    const std::uint32_t first = grabTicks[0];
    for (std::size_t i = 1; i <= 1000; ++i) {
        const std::uint32_t late = grabTicks[i] - first - 25 * std::uint32_t(i);
        ASSERT_LT(late, 20u) << "frame " << i << " is " << std::int32_t(late) << " ms off its deadline";
    }
    const std::uint32_t stopped = Fake().tick;
    StopRecording();
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(SaveAnimation(animationStream, [](void* to, const void* b, std::uint32_t n) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(to);
        out->insert(out->end(), static_cast<const std::uint8_t*>(b), static_cast<const std::uint8_t*>(b) + n);
        return true;
    }, &file));
    const DecodedGif gif = DecodeWithGiflib(file);
    ASSERT_TRUE(gif);
    long hundredths = 0;
    for (int i = 0; i + 1 < gif->ImageCount; ++i) {
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK);
        hundredths += control.DelayTime;
    }
    // All but the last frame's delay: the time from the first frame to the last.
    EXPECT_NEAR(10.0 * hundredths, double(grabTicks.back() - first), 5.0);
    EXPECT_LT(grabTicks.back() - first, stopped - first);
}

// At 40 fps the status line shows the first frame's count at once, a new
// count ten times a second after that, and the last count at Stop.
TEST_F(RecordingTest, TheCountShowsTenTimesASecondWhileRecordingAndInFullAtStop) {
    ChangeScreenAtEveryGrab();
    SetFramePeriod(11);
    StartRecording();
    while (grabTicks.empty()) RunFor(1);
    EXPECT_EQ(FrameStatusText(), StatusFor(1));
    changes.clear();
    RunFor(1000);
    const auto shown = std::count(changes.begin(), changes.end(), RecordingChange::Status);
    EXPECT_GE(shown, 9);
    EXPECT_LE(shown, 11);
    EXPECT_GE(FrameCount(), 40);
    StopRecording();
    EXPECT_EQ(FrameStatusText(), StatusFor(FrameCount()));
}

// Once recording runs, a frame asks the heap for nothing: neither the
// tick's rescheduling nor the frame's own work, changed or not.
TEST_F(RecordingTest, RecordingFramesAskTheHeapForNothing) {
    SetFramePeriod(11);
    StartRecording();
    RunFor(3300); // the countdown and the first frames
    for (bool changing : {false, true}) {
        if (changing) ChangeScreenAtEveryGrab();
        RunFor(100); // a changed frame's first buffers
        const std::size_t grabs = grabTicks.size();
        const long requests = Fake().heapRequests;
        RunFor(2500);
        EXPECT_EQ(Fake().heapRequests, requests) << (changing ? "changed" : "unchanged") << " frames";
        if (changing) {
            EXPECT_GE(grabTicks.size() - grabs, 99u);
        }
    }
    EXPECT_GT(FrameCount(), 100);
}

// Everything written through a save function, collected.
bool Collect(void* user, const void* bytes, std::uint32_t count) {
    auto* to = static_cast<std::vector<std::uint8_t>*>(user);
    to->insert(to->end(), static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + count);
    return true;
}

TEST_F(RecordingTest, TheSaveWritesASmallerFileOfTheSameFrames) {
    for (int y = 8; y < 40; ++y)
        for (int x = 4; x < 60; ++x) Pixel(x, y) = (x / 3 + y / 5) % 3 ? 0x336699 : 0xFFFFCC;
    int step = 0;
    auto grab = Fake().screen;
    Fake().screen = [&, grab](int x, int y, bool cursor, JDibImage* image) {
        FillRect(6 + step, 12 + step / 2, 14 + step, 18 + step / 2, 0xCC2200);
        ++step;
        return grab(x, y, cursor, image);
    };
    for (int i = 0; i < 12; ++i) GrabFrame();
    ASSERT_EQ(FrameCount(), 12);
    const std::vector<std::uint8_t> before = StreamBytes(animationStream);
    std::vector<std::uint8_t> plain, saved;
    ASSERT_TRUE(WriteAnimation(animationStream, Collect, &plain));
    ASSERT_TRUE(WriteSmallestAnimation(animationStream, false, Collect, &saved));
    EXPECT_LT(saved.size(), plain.size());
    EXPECT_EQ(StreamBytes(animationStream), before) << "the stream stays as it was, recording can go on";
    ASSERT_TRUE(DecodeWithGiflib(saved));
    EXPECT_EQ(DecodeWithGiflib(saved)->ImageCount, DecodeWithGiflib(plain)->ImageCount);
    EXPECT_EQ(PillowFrames(saved), PillowFrames(plain));
}

// The pass needs far more than the heap has left: the save writes the plain
// stream, whole and valid, and gives back everything it took.
TEST_F(RecordingTest, ASaveUnderAHeapCapThatCannotHoldThePassWritesThePlainFile) {
    ChangeScreenAtEveryGrab();
    for (int i = 0; i < 6; ++i) GrabFrame();
    std::vector<std::uint8_t> plain, saved;
    ASSERT_TRUE(WriteAnimation(animationStream, Collect, &plain));
    Fake().heapCap = Fake().heapBytes + 20000;
    const long held = Fake().heapBytes;
    ASSERT_TRUE(WriteSmallestAnimation(animationStream, false, Collect, &saved));
    EXPECT_EQ(saved, plain);
    EXPECT_EQ(Fake().heapBytes, held);
    ASSERT_TRUE(DecodeWithGiflib(saved));
    EXPECT_EQ(DecodeWithGiflib(saved)->ImageCount, 6);
}

TEST_F(RecordingTest, ARateChangeTakesEffectFromTheNextTick) {
    ChangeScreenAtEveryGrab();
    StartRecording();
    RunFor(3000);
    RunFor(1000); // 3 fps: frames 333 ms apart
    ASSERT_GE(grabTicks.size(), 3u);
    EXPECT_EQ(grabTicks[2] - grabTicks[1], 333u);
    SetFramePeriod(9); // 10 fps
    const std::size_t changedAt = grabTicks.size();
    RunFor(1000);
    ASSERT_GE(grabTicks.size(), changedAt + 3);
    // The tick already pending keeps its 333 ms; the next ones run at 100 ms.
    EXPECT_EQ(grabTicks[changedAt] - grabTicks[changedAt - 1], 333u);
    EXPECT_EQ(grabTicks[changedAt + 1] - grabTicks[changedAt], 100u);
    EXPECT_EQ(grabTicks[changedAt + 2] - grabTicks[changedAt + 1], 100u);
}

TEST_F(RecordingTest, GrabTwiceWithoutChangeAddsOneFrame) {
    GrabFrame();
    EXPECT_EQ(FrameCount(), 1);
    const std::uint32_t size = Size(animationStream);
    GrabFrame();
    EXPECT_EQ(FrameCount(), 1);
    EXPECT_EQ(grabs, 2);
    EXPECT_EQ(Size(animationStream), size);
    EXPECT_EQ(FrameStatusText(), StatusFor(1));
    EXPECT_NE(std::string(FrameStatusText()).find("1 Frame ("), std::string::npos);
    EXPECT_TRUE(AnimationControlsLocked());
}

TEST_F(RecordingTest, NewDuringARecordingStopsItClearsTheCountAndUnlocks) {
    ChangeScreenAtEveryGrab();
    StartRecording();
    RunFor(4000);
    ASSERT_GT(FrameCount(), 1);
    ASSERT_TRUE(AnimationControlsLocked());
    changes.clear();
    // The New command's order: unlock (which stops), clear the stream, discard.
    UnlockAnimationControls();
    Clear(animationStream);
    DiscardAnimation();
    EXPECT_FALSE(Recording());
    EXPECT_NE(std::find(log.begin(), log.end(), "draw 517 at " + std::to_string(Fake().tick - 750)), log.end());
    EXPECT_FALSE(AnimationControlsLocked());
    EXPECT_EQ(FrameCount(), 0);
    EXPECT_EQ(FrameStatusText(), std::string("0 Frames (0 bytes)"));
    EXPECT_EQ(animationMode, CaptureMode::NoMode);
    EXPECT_NE(std::find(changes.begin(), changes.end(), RecordingChange::Locking), changes.end());
    EXPECT_NE(std::find(changes.begin(), changes.end(), RecordingChange::Status), changes.end());
    // The next frame begins a new animation at its first frame.
    GrabFrame();
    EXPECT_EQ(FrameCount(), 1);
    EXPECT_EQ(captureState.changedRect.width, 56);
}

TEST_F(RecordingTest, AFrameStepInsideAFrameStepDoesNothing) {
    auto grab = Fake().screen;
    Fake().screen = [grab](int x, int y, bool cursor, JDibImage* image) {
        FrameStep(true); // as if an event were served during the grab
        return grab(x, y, cursor, image);
    };
    GrabFrame();
    EXPECT_EQ(FrameCount(), 1);
}

TEST_F(RecordingTest, FramesWaitWhileTheDepthForbidsThem) {
    ChangeScreenAtEveryGrab();
    StartRecording();
    RunFor(3500);
    const std::int32_t frames = FrameCount();
    Fake().depth = 8; // another depth than the animation's
    CheckRecordingDepth();
    RunFor(1000);
    EXPECT_EQ(FrameCount(), frames);
    EXPECT_TRUE(Recording()) << "the ticks go on";
    Fake().depth = 32;
    CheckRecordingDepth();
    RunFor(1000);
    EXPECT_GT(FrameCount(), frames) << "the same animation continues";
}

// A stream that cannot grow past its next frames (placed near the largest
// size a stream can count): the recording stops as Stop stops it, the status
// line says why, and the frames recorded so far decode whole.
TEST_F(RecordingTest, AStreamThatCannotGrowStopsTheRecordingAndKeepsItsFrames) {
    Dispose(animationStream);
    ResetAt(animationStream, std::numeric_limits<StreamSize>::max() - 6000, kStreamBlockSize);
    NoiseAtEveryGrab();
    StartRecording();
    RunFor(6000);
    EXPECT_FALSE(Recording());
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("draw 517", 0) == 0; }), 1)
        << "stopped as Stop stops, with the pause picture";
    EXPECT_STREQ(FrameStatusText(),
                 "The animation cannot grow any larger: recording stopped. Save the animation to keep it.");
    const std::int32_t frames = FrameCount();
    ASSERT_GE(frames, 1);
    ASSERT_LT(frames, 5);
    GifWriteTrailer(animationStream);
    DecodedGif gif = DecodeWithGiflib(StreamBytes(animationStream));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->ImageCount, frames);
}

// A heap capped a few frames into the recording: the frame that finds no
// block is taken back, the recording stops as Stop stops it without the
// stop itself running out, Start and Grab stay disabled with the message
// until New, and a save still writes every recorded frame.
TEST_F(RecordingTest, ARecordingThatFillsMemoryStopsAndStaysSaveable) {
    constexpr std::uint32_t kBlock = 512; // a noise frame needs several
    Dispose(animationStream);
    ResetAt(animationStream, 0, kBlock);
    NoiseAtEveryGrab();
    ASSERT_TRUE(JReserveHeld());
    StartRecording();
    RunFor(3000); // the countdown
    ASSERT_TRUE(Recording());
    Fake().heapCap = Fake().heapBytes + 40000;
    RunFor(10000);

    EXPECT_FALSE(Recording());
    EXPECT_TRUE(MemoryFull());
    EXPECT_FALSE(JReserveHeld()) << "given back for the stop, the dialog and the save";
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("draw 517", 0) == 0; }), 1)
        << "stopped as Stop stops, with the pause picture";
    const RecordButtonStates buttons = RecordButtons();
    EXPECT_FALSE(buttons.start);
    EXPECT_FALSE(buttons.grab);
    EXPECT_FALSE(buttons.stop);
    EXPECT_STREQ(RecordingMessage(), "Memory is full: recording stopped. Save the animation to keep it.");
    EXPECT_NE(std::find(changes.begin(), changes.end(), RecordingChange::Message), changes.end());
    const std::int32_t frames = FrameCount();
    ASSERT_GE(frames, 2);
    EXPECT_EQ(FrameStatusText(), StatusFor(frames));

    // Grab does nothing; the hot keys beep and start nothing.
    const StreamSize size = Size(animationStream);
    GrabFrame();
    keys = kCtrlShiftSpace;
    RunFor(400);
    keys = 0;
    RunFor(400);
    keys = kCtrlAltShift;
    RunFor(400);
    keys = 0;
    RunFor(400);
    EXPECT_EQ(std::count(log.begin(), log.end(), "beep"), 2);
    EXPECT_FALSE(Recording());
    EXPECT_EQ(FrameCount(), frames);
    EXPECT_EQ(Size(animationStream), size);

    // The save, with the heap still capped, writes every recorded frame.
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(WriteSmallestAnimation(animationStream, false, [](void* user, const void* bytes, std::uint32_t count) {
        auto* to = static_cast<std::vector<std::uint8_t>*>(user);
        to->insert(to->end(), static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + count);
        return true;
    }, &file));
    DecodedGif gif = DecodeWithGiflib(file);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->ImageCount, frames);
    EXPECT_EQ(PillowFrames(file).size(), std::size_t(frames));
    EXPECT_EQ(Size(animationStream), size);

    // New: the memory comes back, and with it the reserve and the buttons.
    changes.clear();
    UnlockAnimationControls();
    Clear(animationStream);
    DiscardAnimation();
    EXPECT_FALSE(MemoryFull());
    EXPECT_TRUE(JReserveHeld());
    EXPECT_STREQ(RecordingMessage(), "");
    EXPECT_NE(std::find(changes.begin(), changes.end(), RecordingChange::Message), changes.end());
    EXPECT_TRUE(RecordButtons().start);
    EXPECT_TRUE(RecordButtons().grab);
    Fake().heapCap = -1;
    GrabFrame();
    EXPECT_EQ(FrameCount(), 1);
}
