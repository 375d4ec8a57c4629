// The current user's settings store on Windows: a value written is read back
// by a later reader, as the next start of the program reads it.
#include <string>

#include <gtest/gtest.h>

#include "core/platform_seam.h"

TEST(UserSettings, AWrittenValueReadsBack) {
    const JPlatformSeam& seam = JSeam();
    ASSERT_TRUE(seam.readSetting && seam.writeSetting);
    ASSERT_TRUE(seam.writeSetting(seam.user, "TestSetting", "Ada Lovelace"));
    char buffer[64];
    ASSERT_TRUE(seam.readSetting(seam.user, "TestSetting", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Ada Lovelace");
    // Cut to the buffer, always terminated.
    char small[4];
    seam.readSetting(seam.user, "TestSetting", small, sizeof small);
    EXPECT_EQ(std::string(small).size(), 3u);
}

TEST(UserSettings, AMissingValueReadsAsNotStored) {
    const JPlatformSeam& seam = JSeam();
    char buffer[16] = "unchanged";
    EXPECT_FALSE(seam.readSetting(seam.user, "NeverWrittenSetting", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
}
