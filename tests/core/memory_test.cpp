#include "core/memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "core/timers.h"
#include "tests/support/fake_seam.h"

namespace {

// A heap over the fake's that fails its first `failures` requests and logs
// every block given back.
struct FlakyHeap {
    JPlatformSeam inner;
    int failures = 0;
    int requests = 0;
    std::vector<void*> freed;
};
FlakyHeap flaky;

// Counts the request; true when it is to fail.
bool Refuse() {
    ++flaky.requests;
    if (flaky.failures == 0) return false;
    --flaky.failures;
    return true;
}

void* FlakyAlloc(void*, std::size_t bytes) {
    return Refuse() ? nullptr : flaky.inner.heapAlloc(flaky.inner.user, bytes);
}

void* FlakyRealloc(void*, void* block, std::size_t bytes) {
    return Refuse() ? nullptr : flaky.inner.heapRealloc(flaky.inner.user, block, bytes);
}

void FlakyFree(void*, void* block) {
    flaky.freed.push_back(block);
    flaky.inner.heapFree(flaky.inner.user, block);
}

void InstallFlakyHeap(int failures) {
    JPlatformSeam inner = JSeam().heapAlloc == FlakyAlloc ? flaky.inner : JSeam();
    flaky = FlakyHeap{inner, failures, 0, {}};
    JPlatformSeam seam = inner;
    seam.heapAlloc = FlakyAlloc;
    seam.heapRealloc = FlakyRealloc;
    seam.heapFree = FlakyFree;
    JInstallPlatformSeam(seam);
}

bool WasFreed(void* block) { return std::find(flaky.freed.begin(), flaky.freed.end(), block) != flaky.freed.end(); }

std::ptrdiff_t FreeOrder(void* block) {
    return std::find(flaky.freed.begin(), flaky.freed.end(), block) - flaky.freed.begin();
}

TEST(Memory, AFailedRequestIsRetriedOnce) {
    JFree(JAlloc(8)); // the reserve exists from the first allocation on
    for (int failures : {0, 1}) {
        InstallFlakyHeap(failures);
        auto* block = static_cast<char*>(JAlloc(32));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(flaky.requests, failures + 1);
        std::memcpy(block, "kept across the resize", 23);
        flaky.failures = failures;
        flaky.requests = 0;
        block = static_cast<char*>(JRealloc(block, 4000));
        EXPECT_EQ(flaky.requests, failures + 1);
        EXPECT_STREQ(block, "kept across the resize");
        JFree(block);
        EXPECT_TRUE(WasFreed(block));
    }
}

TEST(Memory, ReleasingNullDoesNothing) {
    InstallFlakyHeap(0);
    JFree(nullptr);
    EXPECT_TRUE(flaky.freed.empty());
    EXPECT_EQ(flaky.requests, 0);
}

TEST(Memory, ReallocatingNullAllocates) {
    void* block = JRealloc(nullptr, 16);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0, 16);
    JFree(block);
}

TEST(TempPool, ReleaseFreesTheBlocksAboveTheLastMarkLastPushedFirst) {
    InstallFlakyHeap(0);
    JTempMark();
    void* outer = JTempAlloc(10);
    JTempMark();
    void* inner = JTempAlloc(10);
    JTempAdopt(nullptr);
    void* adopted = JAlloc(10);
    JTempAdopt(adopted);
    JTempRelease();
    EXPECT_TRUE(WasFreed(inner));
    EXPECT_TRUE(WasFreed(adopted));
    EXPECT_LT(FreeOrder(adopted), FreeOrder(inner));
    EXPECT_FALSE(WasFreed(outer)); // an outer pass's temporaries survive inner passes
    std::memset(outer, 1, 10);
    JTempRelease();
    EXPECT_TRUE(WasFreed(outer));
}

TEST(TempPool, APassWithoutTemporariesReleasesOnlyItsMark) {
    JTempMark();
    void* outer = JTempAlloc(4);
    InstallFlakyHeap(0);
    JTempMark();
    JTempRelease();
    EXPECT_FALSE(WasFreed(outer));
    JTempRelease();
    EXPECT_TRUE(WasFreed(outer));
}

TEST(TempPool, BlocksPushedWithoutAMarkStay) {
    InstallFlakyHeap(0);
    void* early = JTempAlloc(4); // before any pass: lives until the program ends
    JTempRelease(); // no open mark: nothing here belongs to a pass
    EXPECT_FALSE(WasFreed(early));
    JTempMark();
    JTempRelease();
    EXPECT_FALSE(WasFreed(early));
    std::memset(early, 0, 4);
}

// The out-of-memory path runs in a child process that really ends.
JTimerTask* volatile pendingTask = nullptr; // keeps the forgotten record reachable for the leak checker

void TaskMustNotRun(void*) { std::fprintf(stderr, "task ran\n"); }

void ReportingHook(void* userData, std::int16_t count) {
    std::fprintf(stderr, "hook %s count %d tasks %s\n", static_cast<const char*>(userData), count,
                 JAnyTaskDue() || JMillisecondsUntilNextTask() != -1 ? "pending" : "forgotten");
    // The alert allocates too, and the heap is still exhausted.
    JAlloc(64);
    std::fprintf(stderr, "hook returned from a failed allocation\n");
}

void RunOutOfMemory() {
    JInitTasks();
    Fake().tick = 100;
    pendingTask = JScheduleTask(TaskMustNotRun, nullptr, 0);
    Fake().tick = 200;
    JSetFatalHook(ReportingHook, const_cast<char*>("alert"));
    Fake().failAfter = 0;
    JAlloc(16);
    std::fprintf(stderr, "JAlloc returned\n");
}

TEST(MemoryDeathTest, ExhaustionCallsTheHookOnceForgetsTasksAndExitsWithZero) {
    EXPECT_EXIT(RunOutOfMemory(), ::testing::ExitedWithCode(0), "^hook alert count 1 tasks forgotten\n$");
}

void ReallocWithoutHook() {
    JSetFatalHook(nullptr, nullptr);
    void* block = JAlloc(8);
    Fake().failAfter = 0; // the retry fails too
    JRealloc(block, 1 << 20);
    std::fprintf(stderr, "JRealloc returned\n");
}

TEST(MemoryDeathTest, ExhaustionWithoutAHookStillExitsWithZero) {
    EXPECT_EXIT(ReallocWithoutHook(), ::testing::ExitedWithCode(0), "^$");
}

TEST(MemoryDeathTest, ANegativeSizeEndsTheProgram) {
    EXPECT_EXIT(JAlloc(-1), ::testing::ExitedWithCode(0), "^$");
}

} // namespace

namespace {

// The one allocation the program can live without: retried once like the
// others, then null instead of the end of the program.
TEST(Memory, ATryAllocationRetriesOnceThenAnswersNull) {
    JFree(JAlloc(8));
    for (int failures : {0, 1}) {
        InstallFlakyHeap(failures);
        void* block = JTryAlloc(64);
        EXPECT_NE(block, nullptr) << failures;
        EXPECT_EQ(flaky.requests, failures + 1);
        JFree(block);
    }
    InstallFlakyHeap(2);
    EXPECT_EQ(JTryAlloc(64), nullptr);
    EXPECT_EQ(flaky.requests, 2);
    EXPECT_EQ(JTryAlloc(-1), nullptr);
    InstallFlakyHeap(0);
    void* block = JAlloc(16); // the manager goes on as before
    EXPECT_NE(block, nullptr);
    JFree(block);
}

} // namespace
