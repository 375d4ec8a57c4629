// Slots of words with a free chain: a fresh table hands out 3, 2, 1, 0, then
// 7, 6, 5, 4, and a released slot is the next one handed out.
#pragma once

#include <cstdint>

struct JSlotTable {
    std::int32_t slotCount;
    std::int32_t step; // 4
    std::int32_t freeHead; // first free slot, -1 when none
    // A used slot holds its word; a free one the index of the next free slot
    // (-1 ends the chain).
    std::uintptr_t* slots;
};

// No slots, step 4, no free slot.
void JInitSlotTable(JSlotTable* table);
JSlotTable* JNewSlotTable();

// Stores `word` in a free slot (growing the table when none is free) and
// returns the slot's index.
std::int32_t JTakeSlot(JSlotTable* table, void* word);

void* JSlotData(const JSlotTable* table, std::int32_t index);

void JReleaseSlot(JSlotTable* table, std::int32_t index);

// Releases the slot array (when there are slots); the record stays.
void JFreeSlotTable(JSlotTable* table);

// JFreeSlotTable, then releases the record.
void JDisposeSlotTable(JSlotTable* table);
