/*
 * Checks the fake platform seam that other tests rely on: a settable tick, a heap that can fail on
 * demand, and string loading with truncation.
 */
#include "core/platform_seam.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/fake_seam.h"

TEST(PlatformSeam, TestsDriveTheTickAndTheHeap) {
    Fake().tick = 0xFFFFFFF0u;
    EXPECT_EQ(JSeam().tick(JSeam().user), 0xFFFFFFF0u);
    // Lets one allocation succeed and makes the next return null.
    Fake().failAfter = 1;
    void* first = JSeam().heapAlloc(JSeam().user, 16);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(JSeam().heapAlloc(JSeam().user, 16), nullptr);
    JSeam().heapFree(JSeam().user, first);
}

TEST(PlatformSeam, StringsComeFromTheProgramsTable) {
    char buffer[80];
    EXPECT_EQ(JSeam().loadString(JSeam().user, 100, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Kintavo");
    EXPECT_EQ(JSeam().loadString(JSeam().user, 60000, buffer, 4), 0);
    EXPECT_STREQ(buffer, "");
    // The count leaves out the terminator: four bytes hold "Kin" and a zero, so 3 is returned.
    EXPECT_EQ(JSeam().loadString(JSeam().user, 100, buffer, 4), 3);
    EXPECT_STREQ(buffer, "Kin");
}
