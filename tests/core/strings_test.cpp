/*
 * Tests how numbered resource texts are read, gathered into lists and looked up by an index into a
 * set. A set names header resources, each holding the first and last number of a range; the first
 * lookup loads the lists of all groups, and later lookups share them. The StringsSeam fixture
 * stands between this code and the platform's string loader, so that a test can replace single
 * texts and count reads. It must be in place before a list is loaded, and the former seam is put
 * back afterwards.
 */
#include "core/strings.h"

#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/platform_seam.h"
#include "core/text.h"
#include "resources/string_table.h"
#include "tests/support/test_strings.h"

namespace {

// The fake seam's strings, with some numbers overridden or removed, and a
// count of the resource reads.
class StringsSeam : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = JSeam();
        // The lambda below is stored as a plain function pointer and cannot capture the fixture,
        // so it reaches it through this static pointer, which must be set before the seam is
        // installed.
        active = this;
        JPlatformSeam seam = base_;
        seam.loadString = [](void*, unsigned id, char* buffer, int capacity) {
            ++active->reads;
            auto it = active->texts.find(id);
            // A number without an override goes to the saved seam, with that seam's own user
            // pointer. The read has been counted already.
            if (it == active->texts.end()) return active->base_.loadString(active->base_.user, id, buffer, capacity);
            if (capacity <= 0) return 0;
            // One place is kept for the terminator: a capacity of 10 copies at most 9 characters.
            const int n = std::min<int>(it->second.size(), capacity - 1);
            std::memcpy(buffer, it->second.data(), n);
            buffer[n] = 0;
            return n;
        };
        JInstallPlatformSeam(seam);
    }
    // Runs after a failed assertion too; otherwise later tests would read through a fixture that
    // is gone.
    void TearDown() override { JInstallPlatformSeam(base_); }

    std::map<unsigned, std::string> texts; // "" stands for a missing resource
    int reads = 0;

private:
    static inline StringsSeam* active = nullptr;
    JPlatformSeam base_{};
};

// Lists are never released by the program; tests give theirs back so that
// LeakSanitizer sees nothing.
void FreeList(IJStringList* list) {
    // A group whose header could not be read has a null list.
    if (!list) return;
    for (int i = 0; i < list->count; ++i) JStrFree(list->texts[i]);
    JFree(list->texts);
    JFree(list);
}

void FreeSet(IJStringSet& set) {
    if (!set.lists) return;
    for (int g = 0; g < set.groupCount; ++g) FreeList(set.lists[g]);
    JFree(set.lists);
    set.lists = nullptr;
}

const std::string kProbe = TestString(kLongTestString);

} // namespace

TEST(StringSets, ApplicationAndMemoryTexts) {
    EXPECT_STREQ(AppText(Text::Untitled), "Untitled");
    EXPECT_STREQ(AppText(Text::TitleWithName), "Kintavo - %s%");
    EXPECT_STREQ(AppText(Text::Size100), "100%");
    EXPECT_STREQ(MemoryText(OutOfMemoryText::OutOfMemoryTitle), "Out of Memory");
    EXPECT_STREQ(MemoryText(OutOfMemoryText::InfoOk), "Ok");
    EXPECT_EQ(AppText(Text::Untitled), AppText(Text::Untitled)); // borrowed from the loaded list
}

// The application's range is 1000 to 1099, and 1000, 1025 and 1075 have no string in it.
TEST(StringSets, NumbersInsideTheRangeWithoutTextAreEmpty) {
    EXPECT_STREQ(AppText(static_cast<Text>(0)), "");
    EXPECT_STREQ(AppText(static_cast<Text>(25)), "");
    EXPECT_STREQ(AppText(static_cast<Text>(75)), "");
}

TEST(StringSets, NumbersOutsideTheSetAnswerTheErrorText) {
    EXPECT_STREQ(AppText(static_cast<Text>(100)), "IJString Error"); // beyond the list's count and the set's groups
    // The range 1100 to 1104 holds five texts, so 4 is the last index that finds one.
    EXPECT_STREQ(MemoryText(static_cast<OutOfMemoryText>(5)), "IJString Error");
    EXPECT_STREQ(MemoryText(static_cast<OutOfMemoryText>(65535)), "IJString Error");
}

TEST_F(StringsSeam, AllGroupsLoadOnTheFirstLookupAndNeverAgain) {
    const std::uint16_t headers[] = {128, 129};
    IJStringSet set = {nullptr, 2, headers};
    // The second group starts at index 100, so 101 is its text 1, resource 1101.
    EXPECT_STREQ(JStringSetText(set, 101), "Ok");
    EXPECT_EQ(reads, 2 + 100 + 5); // two headers, then every text of both ranges
    EXPECT_STREQ(JStringSetText(set, 1), "Untitled");
    EXPECT_STREQ(JStringSetText(set, 100), "Out of Memory");
    EXPECT_EQ(reads, 107);
    FreeSet(set);
}

TEST_F(StringsSeam, AMissingHeaderAnswersTheErrorTextAndLoadsNothingLater) {
    const std::uint16_t headers[] = {60000, 129};
    IJStringSet set = {nullptr, 2, headers};
    EXPECT_STREQ(JStringSetText(set, 0), "IJString Error");
    ASSERT_NE(set.lists, nullptr);
    EXPECT_EQ(set.lists[0], nullptr);
    const int after = reads;
    EXPECT_STREQ(JStringSetText(set, 5), "IJString Error");
    // The second group keeps its place at 100 although the first has no list. The unchanged count
    // below shows that the failed header is not tried again.
    EXPECT_STREQ(JStringSetText(set, 100), "Out of Memory");
    EXPECT_EQ(reads, after);
    FreeSet(set);
}

TEST_F(StringsSeam, ASetWithoutGroupsHasNoListToFind) {
    IJStringSet set = {nullptr, 0, nullptr};
    EXPECT_STREQ(JStringSetText(set, 0), "IJString list not found");
}

TEST_F(StringsSeam, HeadersThatNameNoRangeGiveNoList) {
    // In turn: a reversed range, no number, a single number, an end beyond 65535 and a negative
    // start.
    const char* const bad[] = {"1089 1000", "abc", "1000", "0 70000", "-5 3"};
    for (const char* header : bad) {
        texts[500] = header;
        EXPECT_EQ(JLoadStringList(500), nullptr) << header;
    }
    // Both ends belong to the range, so equal ends give a list of one text.
    texts[500] = "7 7";
    texts[7] = "seven";
    IJStringList* one = JLoadStringList(500);
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->count, 1);
    EXPECT_STREQ(one->texts[0], "seven");
    FreeList(one);
}

TEST_F(StringsSeam, ListTextsAreCutTo254Characters) {
    texts[500] = "65000 65000";
    IJStringList* list = JLoadStringList(500);
    ASSERT_NE(list, nullptr);
    // The kept part ends in "250-", four characters into the group marked 250.
    EXPECT_EQ(std::string(list->texts[0]), kProbe.substr(0, 254));
    FreeList(list);
}

TEST(ResourceText, ReadsAtMost254Characters) {
    ASSERT_EQ(kProbe.size(), 300u);
    char buffer[kJResourceBufferSize];
    EXPECT_EQ(JResourceText(kLongTestString, buffer), 254);
    EXPECT_EQ(std::string(buffer), kProbe.substr(0, 254));
    EXPECT_EQ(JResourceText(1001, buffer), 8);
    EXPECT_STREQ(buffer, "Untitled");
    // The buffer still holds "Untitled" here, so a missing resource has to clear it.
    EXPECT_EQ(JResourceText(60000, buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(ResourceText, LoadWithFallback) {
    char buffer[80];
    EXPECT_EQ(JLoadResourceText(100, sizeof buffer, buffer, "Test Application"), 7);
    EXPECT_STREQ(buffer, "Kintavo");
    EXPECT_EQ(JLoadResourceText(60000, sizeof buffer, buffer, "Test Application"), 16);
    EXPECT_STREQ(buffer, "Test Application");
    // The size includes the terminator: 10 leaves room for 9 characters.
    EXPECT_EQ(JLoadResourceText(1103, 10, buffer, ""), 9);
    EXPECT_STREQ(buffer, "Kintavo c");
    EXPECT_EQ(JLoadResourceText(kLongTestString, sizeof buffer, buffer, ""), 79);
    char large[400];
    EXPECT_EQ(JLoadResourceText(kLongTestString, sizeof large, large, ""), 254); // a larger buffer still gets 254
    EXPECT_EQ(std::string(large), kProbe.substr(0, 254));

    // A fallback longer than the buffer is cut to it (an exact heap block, so
    // ASan would see a write past it).
    char* small = new char[5];
    EXPECT_EQ(JLoadResourceText(60000, 5, small, "Test Application"), 4);
    EXPECT_STREQ(small, "Test");
    delete[] small;
}
