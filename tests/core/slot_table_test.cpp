/*
 * Pins the exact slot numbers the table hands out, so a change in the order of its free slots
 * fails here even when the words stored in them are still right.
 */
#include "core/slot_table.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

void* W(std::intptr_t value) { return reinterpret_cast<void*>(value); }

TEST(SlotTable, HandsOutSlotsDownwardsInBlocksOfFour) {
    JSlotTable table;
    JInitSlotTable(&table);
    std::vector<std::int32_t> taken;
    for (int i = 0; i < 9; ++i) taken.push_back(JTakeSlot(&table, W(100 + i)));
    EXPECT_EQ(taken, (std::vector<std::int32_t>{3, 2, 1, 0, 7, 6, 5, 4, 11}));
    // Nine takes need three blocks of four; the ninth opens the third block at its top slot, 11.
    EXPECT_EQ(table.slotCount, 12);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(JSlotData(&table, taken[i]), W(100 + i));
    JFreeSlotTable(&table);
    EXPECT_EQ(table.slotCount, 0);
}

TEST(SlotTable, AReleasedSlotIsTheNextHandedOut) {
    JSlotTable* table = JNewSlotTable();
    for (int i = 0; i < 5; ++i) JTakeSlot(table, W(i)); // 3 2 1 0 7
    JReleaseSlot(table, 1);
    EXPECT_EQ(JTakeSlot(table, W(50)), 1);
    EXPECT_EQ(JSlotData(table, 1), W(50));
    JReleaseSlot(table, 3);
    // Released slots come back last in, first out: 7, then 3, and then 6, the next unused slot of
    // the second block.
    JReleaseSlot(table, 7);
    EXPECT_EQ(JTakeSlot(table, W(60)), 7);
    EXPECT_EQ(JTakeSlot(table, W(61)), 3);
    EXPECT_EQ(JTakeSlot(table, W(62)), 6); // back on the grown block's chain
    EXPECT_EQ(JSlotData(table, 2), W(1)); // untouched slots keep their words
    JDisposeSlotTable(table);
}

TEST(SlotTable, WordsArePointerSized) {
    JSlotTable table;
    JInitSlotTable(&table);
    int object = 0;
    std::int32_t slot = JTakeSlot(&table, &object);
    EXPECT_EQ(JSlotData(&table, slot), &object);
    JFreeSlotTable(&table);
}

} // namespace
