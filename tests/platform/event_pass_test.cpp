// The event loop's pass on the real platform: which messages it serves, when
// due timer tasks run, and that it waits instead of spinning.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/app_handlers.h"
#include "core/platform_seam.h"
#include "core/timers.h"
#include "platform/input/input_routing.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/framework.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "tests/platform/framework_fixture.h"

namespace {

// The clock the loop and its tasks go by.
std::uint32_t LoopTick() { return JSeam().tick(JSeam().user); }

class EventPassTest : public FrameworkTest {};

struct TaskRecord {
    bool ran = false;
    std::uint32_t tick = 0;
    std::size_t messagesBefore = 0; // test-window messages dispatched before it ran
};

void RecordRun(void* user) {
    auto* record = static_cast<TaskRecord*>(user);
    record->ran = true;
    record->tick = LoopTick();
    record->messagesBefore = ReceivedMessages().size();
}

void StopLoop(void* user) {
    RecordRun(user);
    JStopEventLoop();
}

// A scheduled test task, cancelled when the test ends before it ran.
struct ScheduledTask {
    TaskRecord record;
    JTimerTask* handle;
    ScheduledTask(std::int32_t delay, JTaskCallback callback = RecordRun)
        : handle(JScheduleTask(callback, &record, delay)) {}
    ~ScheduledTask() {
        if (!record.ran) JCancelTask(handle);
    }
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;
};

void PostMessages(HWND window, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(PostMessageA(window, WM_APP + 1, i, 0));
}

TEST_F(EventPassTest, FloodDelaysADueTaskBySixteenDispatchedMessages) {
    TestWindow window;
    DrainQueue();
    JEventPass(nullptr); // an empty pass reloads the countdown
    ScheduledTask scheduled(-1000);
    TaskRecord& task = scheduled.record;
    PostMessages(window.handle(), 20);
    for (int pass = 0; pass < 20; ++pass) JEventPass(nullptr);
    ASSERT_EQ(window.received(), 20);
    ASSERT_TRUE(task.ran);
    EXPECT_EQ(task.messagesBefore, 16u);
}

TEST_F(EventPassTest, EmptyPassRunsDueTasksAtOnce) {
    DrainQueue();
    ScheduledTask scheduled(-1000);
    TaskRecord& task = scheduled.record;
    JEventPass(nullptr);
    EXPECT_TRUE(task.ran);
}

TEST_F(EventPassTest, RestrictedPassServesOnlyItsWindowAndRunsNoTask) {
    TestWindow served, other;
    TestWindow child(served.handle());
    DrainQueue();
    ScheduledTask scheduled(-1000);
    TaskRecord& task = scheduled.record;
    PostMessages(other.handle(), 3);
    PostMessages(served.handle(), 3);
    PostMessages(child.handle(), 2);
    for (int pass = 0; pass < 7; ++pass) JEventPass(served.record());
    EXPECT_EQ(served.received(), 3);
    EXPECT_EQ(child.received(), 2);
    EXPECT_EQ(other.received(), 0);
    EXPECT_FALSE(task.ran);
    for (int pass = 0; pass < 5 && !task.ran; ++pass) JEventPass(nullptr);
    EXPECT_EQ(other.received(), 3);
    EXPECT_TRUE(task.ran);
}

// Input aimed at other windows while one window holds the program alone is
// dropped, not kept until the restriction ends; their other messages wait.
bool Waiting(HWND window, UINT first, UINT last) {
    MSG message;
    return PeekMessageA(&message, window, first, last, PM_NOREMOVE) != 0;
}

TEST_F(EventPassTest, RestrictedPassDropsInputAimedAtOtherWindows) {
    TestWindow served, other;
    TestWindow child(served.handle());
    DrainQueue();
    ASSERT_TRUE(PostMessageA(other.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)));
    ASSERT_TRUE(PostMessageA(other.handle(), WM_KEYDOWN, 'A', 1));
    ASSERT_TRUE(PostMessageA(child.handle(), WM_KEYDOWN, 'B', 1));
    ASSERT_TRUE(PostMessageA(other.handle(), WM_HOTKEY, 1, 0));
    PostMessages(other.handle(), 1);
    for (int pass = 0; pass < 3; ++pass) JEventPass(served.record());
    EXPECT_EQ(child.received(WM_KEYDOWN), 1);
    EXPECT_FALSE(Waiting(other.handle(), WM_MOUSEFIRST, WM_MOUSELAST));
    EXPECT_FALSE(Waiting(other.handle(), WM_KEYFIRST, WM_KEYLAST));
    EXPECT_FALSE(Waiting(other.handle(), WM_HOTKEY, WM_HOTKEY));
    DrainQueue();
    EXPECT_EQ(other.received(WM_KEYDOWN), 0);
    EXPECT_EQ(other.received(WM_APP + 1), 1);
}

// Messages it does not serve must not wake a restricted pass over and over:
// each empty pass sleeps until the next pointer poll.
TEST_F(EventPassTest, RestrictedPassWaitsWhileOtherWindowsHaveMessages) {
    TestWindow served, other;
    DrainQueue();
    PostMessages(other.handle(), 1);
    DWORD start = GetTickCount();
    for (int pass = 0; pass < 4; ++pass) JEventPass(served.record());
    EXPECT_GE(GetTickCount() - start, 250u);
    EXPECT_EQ(other.received(), 0);
    DrainQueue();
    EXPECT_EQ(other.received(), 1);
}

TEST_F(EventPassTest, DelayZeroTaskRunsInThePassAfterTheTickMoves) {
    DrainQueue();
    ScheduledTask scheduled(0);
    TaskRecord& task = scheduled.record;
    const std::uint32_t at = LoopTick();
    while (LoopTick() == at) Sleep(1);
    JEventPass(nullptr);
    EXPECT_TRUE(task.ran);
}

// The first pass waits for the task to fall due, so the next one runs it.
TEST_F(EventPassTest, DelayZeroTaskRunsByTheSecondPass) {
    DrainQueue();
    ScheduledTask scheduled(0);
    TaskRecord& task = scheduled.record;
    JEventPass(nullptr);
    if (!task.ran) JEventPass(nullptr);
    EXPECT_TRUE(task.ran);
}

TEST_F(EventPassTest, TaskRunsOnlyAfterItsDelayAndTheLoopSleepsMeanwhile) {
    DrainQueue();
    const std::uint32_t start = LoopTick();
    ScheduledTask scheduled(2000);
    TaskRecord& task = scheduled.record;
    int passes = 0;
    while (!task.ran && LoopTick() - start < 6000) {
        JEventPass(nullptr);
        ++passes;
    }
    ASSERT_TRUE(task.ran);
    EXPECT_GE(task.tick - start, 2001u); // due one tick after its due tick
    // Twenty pointer polls and a few stray messages; a spinning loop makes
    // millions of passes.
    EXPECT_LT(passes, 200);
}

TEST_F(EventPassTest, QuitMessageAloneDoesNotEndTheLoop) {
    DrainQueue();
    ScheduledTask scheduled(50, StopLoop);
    TaskRecord& task = scheduled.record;
    PostQuitMessage(0);
    JRunEventLoop();
    EXPECT_TRUE(task.ran);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)); // dispatched, not left
}

// The loop's pass after a wait that ran out empty does not look at the
// queue. What is posted then (here by the task that pass runs) ends the next
// wait at once and is served before a task that falls due after it.
struct PostAndCheck {
    HWND window;
    TaskRecord posted, checked;
    JTimerTask* check = nullptr;
};

void CheckAndStop(void* user) {
    StopLoop(&static_cast<PostAndCheck*>(user)->checked);
}

void PostThenCheck(void* user) {
    auto* run = static_cast<PostAndCheck*>(user);
    RecordRun(&run->posted);
    PostMessageA(run->window, WM_APP + 1, 0, 0);
    run->check = JScheduleTask(CheckAndStop, run, 0);
}

TEST_F(EventPassTest, LoopServesWhatIsPostedAfterAnEmptyWaitBeforeLaterTasks) {
    TestWindow window;
    DrainQueue();
    ReceivedMessages().clear();
    PostAndCheck run{window.handle(), {}, {}, nullptr};
    ScheduledTask failSafe(10000, StopLoop); // ends the loop should the check never run
    JTimerTask* first = JScheduleTask(PostThenCheck, &run, 30); // after an empty wait
    JRunEventLoop();
    if (!run.posted.ran) JCancelTask(first);
    else if (!run.checked.ran) JCancelTask(run.check);
    ASSERT_TRUE(run.checked.ran);
    EXPECT_FALSE(failSafe.record.ran);
    EXPECT_EQ(run.checked.messagesBefore, 1u);
    EXPECT_EQ(window.received(WM_APP + 1), 1);
}

// A key press as the keyboard posts it: virtual key and scan code.
void PostKeyDown(HWND window, WPARAM key, UINT scanCode) {
    ASSERT_TRUE(PostMessageA(window, WM_KEYDOWN, key, 1 | (scanCode << 16)));
}

// Passes dispatch key presses translated: a character message follows.
TEST_F(EventPassTest, KeyDownIsTranslatedIntoACharacter) {
    TestWindow window;
    DrainQueue();
    PostKeyDown(window.handle(), 'A', 0x1E);
    for (int pass = 0; pass < 3; ++pass) JEventPass(nullptr);
    ASSERT_EQ(window.received(WM_KEYDOWN), 1);
    ASSERT_EQ(window.received(WM_CHAR), 1);
    EXPECT_EQ(ReceivedMessages().back().wParam, static_cast<WPARAM>('a'));
}

// The modal window's dialog-message processing sees its messages first and
// takes Tab for keyboard navigation, but only while its modal flag is set
// and only for its own window and children.
TEST_F(EventPassTest, ModalWindowTakesItsNavigationKeysFirst) {
    TestWindow dialog, outside;
    TestWindow field(dialog.handle());
    // The platform navigates only among shown tab stops.
    SetWindowLongA(field.handle(), GWL_STYLE, GetWindowLongA(field.handle(), GWL_STYLE) | WS_TABSTOP);
    ShowWindow(dialog.handle(), SW_SHOWNOACTIVATE);
    ShowWindow(field.handle(), SW_SHOWNA);
    struct Case {
        std::uint32_t flags;
        HWND target;
        int keyDowns;
    };
    const Case cases[] = {
        {kWindowModal, field.handle(), 0},
        {kWindowModal, dialog.handle(), 0},
        {kWindowModal, outside.handle(), 1},
        {kWindowPopup, field.handle(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases); // the case's index
        DrainQueue();
        ReceivedMessages().clear();
        dialog.record()->flags = c.flags;
        JSetModalWindow(dialog.record());
        PostKeyDown(c.target, VK_TAB, 0x0F);
        ASSERT_TRUE(PostMessageA(c.target, WM_APP + 2, 0, 0));
        for (int pass = 0; pass < 4; ++pass) JEventPass(nullptr);
        int keyDowns = 0, others = 0;
        for (const ReceivedMessage& m : ReceivedMessages()) {
            if (m.window != c.target) continue;
            keyDowns += m.message == WM_KEYDOWN;
            others += m.message == WM_APP + 2;
        }
        EXPECT_EQ(keyDowns, c.keyDowns);
        EXPECT_EQ(others, 1); // whatever the dialog processing does not take is still delivered
    }
}

int printQuits = 0;
void QuitOnPrint(void*) {
    ++printQuits;
    JStopEventLoop();
}

// The loop handles the start-up command line, and only the first time it
// runs: a print request quits before any pass, and a second run of the loop
// does not quit again. In a child process, to start with that command line.
TEST(EventLoopDeathTest, CommandLineIsHandledOnceWhenTheLoopFirstRuns) {
    EXPECT_EXIT(
        {
            JStartFramework(GetModuleHandleA(nullptr), nullptr, R"(C:\prog\kintavo.exe /p C:\docs\a.gif)",
                            SW_SHOWNOACTIVATE);
            JSetAppHandler(JAppSlot::Quit, QuitOnPrint, nullptr);
            JRunEventLoop();
            int first = printQuits;
            JEventLoop().running = true;
            TaskRecord record;
            JScheduleTask(StopLoop, &record, 20);
            JRunEventLoop();
            std::fprintf(stderr, "quits %d then %d, task %d\n", first, printQuits, record.ran ? 1 : 0);
            std::exit(first == 1 && printQuits == 1 && record.ran ? 0 : 1);
        },
        testing::ExitedWithCode(0), "quits 1 then 1, task 1");
}

// (x, y) on the screen, as the tracking sees it: in desktop coordinates.
bool PointerAt(int x, int y) {
    JPoint last = JLastPointerPosition();
    const JDesktop* desktop = JTheDesktop();
    return last.x == x - desktop->originX && last.y == y - desktop->originY;
}

// Empty passes feed the pointer position to the tracking, at most once per
// 100 ms; passes that dispatch a message do not.
TEST_F(EventPassTest, EmptyPassesPollThePointerEveryHundredMilliseconds) {
    TestWindow window;
    DrainQueue();
    ASSERT_TRUE(SetCursorPos(40, 30));
    JEventLoop().lastPointerPoll = static_cast<std::int32_t>(LoopTick()) - kPointerPollMs;
    JEventPass(nullptr);
    ASSERT_TRUE(PointerAt(40, 30));

    ASSERT_TRUE(SetCursorPos(70, 60));
    PostMessages(window.handle(), 1);
    JEventPass(nullptr);
    EXPECT_TRUE(PointerAt(40, 30));

    const auto lastPoll = static_cast<std::int32_t>(LoopTick());
    JEventLoop().lastPointerPoll = lastPoll;
    JEventPass(nullptr); // too soon: sleeps until the poll is due instead
    EXPECT_TRUE(PointerAt(40, 30));
    // The pointer's own move message may arrive late and take a pass of its
    // own; the poll follows within a few passes, never before it is due.
    const DWORD deadline = GetTickCount() + 2000;
    while (!PointerAt(70, 60) && GetTickCount() < deadline) JEventPass(nullptr);
    EXPECT_TRUE(PointerAt(70, 60));
    EXPECT_GE(static_cast<std::int32_t>(static_cast<std::uint32_t>(JEventLoop().lastPointerPoll) -
                                        static_cast<std::uint32_t>(lastPoll)),
              kPointerPollMs);
}

} // namespace
