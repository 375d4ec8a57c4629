// Colour conversions, the two fixed tables, the pattern numbering and the
// colour table with use counts.
#include <gtest/gtest.h>

#include "core/colour.h"
#include "core/colour_use_table.h"
#include "core/pattern_numbers.h"

namespace {

// Multiplying by 257 repeats the byte in both halves of the 16-bit component, 0xAB becoming
// 0xABAB. The way back subtracts the high byte before dividing by 256, which returns each of the
// 256 values exactly.
TEST(Colour, EightBitComponentsRoundTrip) {
    for (int c = 0; c < 256; ++c) {
        auto c8 = static_cast<std::uint8_t>(c);
        ASSERT_EQ(JComponentFrom8(c8), c * 257);
        ASSERT_EQ(JComponentTo8(JComponentFrom8(c8)), c8);
    }
    EXPECT_EQ(JComponentTo8(65535), 255);
    EXPECT_EQ(JComponentTo8(256), 0); // (256 − 1) / 256
    EXPECT_EQ(JComponentTo8(32768), 127); // (32768 − 128) / 256
    // Red lands in the lowest byte and blue in the third: 65535 gives FF, and 257 gives (257 − 1)
    // / 256 = 1.
    EXPECT_EQ(JPlainRgb({65535, 0, 257}), 0x0100FFu);
}

// The index is a bit set, 4 for red, 2 for green and 1 for blue, so 6 is yellow. The grey of the
// same index is index * 65535 / 7 rounded down: 4 gives 37448.
TEST(Colour, BasicColoursAndGreys) {
    struct Case {
        int index;
        JColour basic;
        std::uint16_t grey;
    } cases[] = {{0, {0, 0, 0}, 0},           {1, {0, 0, 65535}, 9362},
                 {2, {0, 65535, 0}, 18724},   {4, {65535, 0, 0}, 37448},
                 {6, {65535, 65535, 0}, 56172}, {7, {65535, 65535, 65535}, 65535}};
    for (const Case& c : cases) {
        EXPECT_EQ(JBasicColour(c.index), c.basic) << c.index;
        EXPECT_EQ(JGrey(c.index), (JColour{c.grey, c.grey, c.grey})) << c.index;
    }
}

// The cases sit at the edges of the ranges: below 2 there is no resource, 2 to 46 add 256, 50
// still gives the 302 of 46, 51 to 82 add 78, and from 83 on the result is 257.
TEST(PatternNumbers, NameTheirResources) {
    struct Case {
        int pattern;
        int resource;
    } cases[] = {{0, 0}, {1, 0}, {-3, 0}, {2, 258}, {45, 301}, {46, 302}, {50, 302},
                 {51, 129}, {75, 153}, {82, 160}, {83, 257}, {1000, 257}};
    for (const Case& c : cases) EXPECT_EQ(JPatternResource(c.pattern), c.resource) << c.pattern;
}

constexpr JColour kRed{65535, 0, 0}, kGreen{0, 65535, 0}, kBlue{0, 0, 65535};

// Three entries are just enough for the three colours above, so a fourth distinct colour meets a
// full table.
class ColourUseTableTest : public testing::Test {
  protected:
    void TearDown() override { JFreeColourUseTable(table_); }
    JColourUseTable* table_ = JNewColourUseTable(3);
};

TEST_F(ColourUseTableTest, TheSameColourTwiceSharesOneEntry) {
    std::int16_t first = JAddColourUse(table_, kRed);
    EXPECT_EQ(JAddColourUse(table_, kRed), first);
    EXPECT_EQ(table_->count, 1);
    EXPECT_EQ(table_->entries[first].useCount, 2);
    // A release succeeds while the colour is in the table; the entry leaves the count only when
    // its last use goes.
    EXPECT_TRUE(JReleaseColourUse(table_, kRed));
    EXPECT_EQ(table_->count, 1); // one use left keeps it
    EXPECT_EQ(table_->entries[first].useCount, 1);
    EXPECT_TRUE(JReleaseColourUse(table_, kRed));
    EXPECT_EQ(table_->count, 0);
    EXPECT_FALSE(JReleaseColourUse(table_, kRed));
}

TEST_F(ColourUseTableTest, AFullTableRefusesNewColoursButCountsKnownOnes) {
    EXPECT_GE(JAddColourUse(table_, kRed), 0);
    EXPECT_GE(JAddColourUse(table_, kGreen), 0);
    EXPECT_GE(JAddColourUse(table_, kBlue), 0);
    // The refusal of a new colour is -1, while green below still succeeds because a known colour
    // needs no free entry.
    EXPECT_EQ(JAddColourUse(table_, JColour{1, 2, 3}), -1);
    EXPECT_GE(JAddColourUse(table_, kGreen), 0);
    EXPECT_EQ(table_->count, 3);
}

TEST_F(ColourUseTableTest, ReleasedEntriesAreReusedFirst) {
    JAddColourUse(table_, kRed);
    std::int16_t green = JAddColourUse(table_, kGreen);
    JReleaseColourUse(table_, kGreen);
    // Entry 2 has not been used yet, so getting green's old index shows that a released entry goes
    // to the front of the free chain.
    EXPECT_EQ(JAddColourUse(table_, kBlue), green);
}

// The used chain runs from the newest colour to the oldest: blue, green, red. With green released,
// blue moves from entry 2 to 0 and red from 0 to 1, use counts included. Indices obtained before
// compacting are therefore no longer valid.
TEST_F(ColourUseTableTest, CompactingMovesUsedEntriesToTheFrontInChainOrder) {
    JAddColourUse(table_, kRed); // entry 0
    JAddColourUse(table_, kGreen); // entry 1
    JAddColourUse(table_, kBlue); // entry 2, head of the used chain
    JAddColourUse(table_, kBlue);
    JReleaseColourUse(table_, kGreen);
    JCompactColourUseTable(table_);
    ASSERT_EQ(table_->count, 2);
    EXPECT_EQ(table_->entries[0].colour, kBlue);
    EXPECT_EQ(table_->entries[0].useCount, 2);
    EXPECT_EQ(table_->entries[1].colour, kRed);
    EXPECT_EQ(table_->entries[2].colour, (JColour{0, 0, 0}));
    EXPECT_EQ(table_->usedHead, 0);
    EXPECT_EQ(table_->freeHead, 2);
    // The chains still work after compacting.
    EXPECT_EQ(JAddColourUse(table_, kGreen), 2);
    EXPECT_EQ(JAddColourUse(table_, kRed), 1);
}

TEST_F(ColourUseTableTest, CopiesAreIndependent) {
    JAddColourUse(table_, kRed);
    JColourUseTable* copy = JCopyColourUseTable(table_);
    JAddColourUse(copy, kGreen);
    EXPECT_EQ(table_->count, 1);
    EXPECT_EQ(copy->count, 2);
    // Assignment copies the contents into an existing table and needs equal capacities: 3 into 3
    // works, 3 into 5 is refused. Both tables stay separately owned and are freed one by one.
    EXPECT_TRUE(JAssignColourUseTable(table_, copy));
    EXPECT_EQ(table_->count, 2);
    JColourUseTable* other = JNewColourUseTable(5);
    EXPECT_FALSE(JAssignColourUseTable(other, copy));
    JFreeColourUseTable(other);
    JFreeColourUseTable(copy);
}

// With no entries at all, adding must report a full table and compacting must cope with empty
// chains.
TEST(ColourUseTable, EmptyTableIsFullAtOnce) {
    JColourUseTable* table = JNewColourUseTable(0);
    EXPECT_EQ(JAddColourUse(table, kRed), -1);
    JCompactColourUseTable(table);
    EXPECT_EQ(table->count, 0);
    JFreeColourUseTable(table);
}

} // namespace
