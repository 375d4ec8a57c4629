// The program's string resources as the Windows build carries them, read
// through the Windows seam (LoadStringA on the module's own resources).
#include <string>

#include <gtest/gtest.h>

#include "core/strings.h"
#include "platform/loop/platform_seam_win.h"
#include "resources/string_table.h"
#include "tests/support/test_strings.h"

namespace {

class StringResources : public ::testing::Test {
protected:
    void SetUp() override { JInstallWindowsSeam(); }
};

} // namespace

TEST_F(StringResources, ListsReadTheProgramsTexts) {
    EXPECT_STREQ(AppText(Text::Untitled), "Untitled");
    EXPECT_STREQ(AppText(Text::TitleWithName), "Kintavo - %s%");
    EXPECT_STREQ(AppText(Text::Size25), "25%");
    EXPECT_STREQ(AppText(static_cast<Text>(25)), ""); // inside the range, no text
    EXPECT_STREQ(MemoryText(OutOfMemoryText::OutOfMemoryTitle), "Out of Memory");
    EXPECT_STREQ(MemoryText(OutOfMemoryText::MoreInfo), "More Info");
}

TEST_F(StringResources, AResourceReadsAsItsFirst254Characters) {
    char buffer[kJResourceBufferSize];
    ASSERT_EQ(JResourceText(kLongTestString, buffer), 254);
    EXPECT_EQ(std::string(buffer), std::string(TestString(kLongTestString)).substr(0, 254));
    EXPECT_EQ(std::string(buffer).substr(240), "240-------250-");
}

TEST_F(StringResources, MissingResourcesReadAsEmptyOrTheFallback) {
    char buffer[kJResourceBufferSize];
    EXPECT_EQ(JResourceText(206, buffer), 0); // file-type entry 6 has no string
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(JResourceText(1000, buffer), 0);
    EXPECT_EQ(JLoadResourceText(60000, 80, buffer, "Test Application"), 16);
    EXPECT_STREQ(buffer, "Test Application");
    EXPECT_EQ(JLoadResourceText(102, 80, buffer, "0 0"), 7);
    EXPECT_STREQ(buffer, "200 200");
}

TEST_F(StringResources, EveryResourceIsTheNativeTablesText) {
    // The STRINGTABLE and the native table come from one file through two
    // compilers; the platform's own reader must see the same characters.
    for (const JStringResource& r : JBuiltinStrings()) {
        char buffer[kJResourceBufferSize];
        const int n = JResourceText(r.id, buffer);
        EXPECT_EQ(std::string(buffer, n), std::string(r.text).substr(0, 254)) << r.id;
    }
}
