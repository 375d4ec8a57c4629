#include "core/emergency_heap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/memory.h"
#include "core/platform_seam.h"
#include "tests/support/fake_seam.h"

namespace {

class EmergencyHeap : public testing::Test {
  protected:
    void TearDown() override {
        InstallFakeSeam(); // the switch replaced the heap functions
        JDropEmergencyHeap();
    }
};

TEST_F(EmergencyHeap, ServesAllocationsOnceThePlatformHeapFails) {
    JReserveEmergencyHeap(4096);
    void* before = JAlloc(40);
    Fake().failAfter = 0; // every platform request fails from now on
    JUseEmergencyHeap();
    auto* text = static_cast<char*>(JAlloc(100));
    std::strcpy(text, "Out of Memory");
    auto* grown = static_cast<char*>(JRealloc(text, 300));
    EXPECT_STREQ(grown, "Out of Memory");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grown) % 8, 0u);
    JFree(grown); // kept inside the block
    JFree(before); // back to the platform's heap
    std::int32_t left = JEmergencyHeapLeft();
    EXPECT_LT(left, 4096 - 400);
    EXPECT_GT(left, 4096 - 600);
    // Released blocks are served again: passes that allocate and release
    // the same sizes do not use the block up.
    for (int pass = 0; pass < 1000; ++pass) JFree(JAlloc(24));
    EXPECT_GE(JEmergencyHeapLeft(), left - 64);
}

TEST_F(EmergencyHeap, AnExhaustedBlockAnswersNull) {
    JReserveEmergencyHeap(256);
    JUseEmergencyHeap();
    EXPECT_NE(JSeam().heapAlloc(JSeam().user, 100), nullptr);
    EXPECT_EQ(JSeam().heapAlloc(JSeam().user, 200), nullptr);
}

TEST_F(EmergencyHeap, WithoutAReservedBlockNothingChanges) {
    auto alloc = JSeam().heapAlloc;
    JUseEmergencyHeap();
    EXPECT_EQ(JSeam().heapAlloc, alloc);
    EXPECT_EQ(JEmergencyHeapLeft(), 0);
}

} // namespace
