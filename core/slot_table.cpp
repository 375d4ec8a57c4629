#include "core/slot_table.h"

#include "core/memory.h"

namespace {

constexpr std::int32_t kStep = 4;

// Free slots hold chain indices in the same words as the stored data.
std::uintptr_t FromIndex(std::int32_t index) { return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(index)); }
std::int32_t ToIndex(std::uintptr_t word) { return static_cast<std::int32_t>(static_cast<std::intptr_t>(word)); }

// Adds `step` slots chained from the highest down to the lowest new one,
// which ends the chain; the highest becomes the free head.
void GrowTable(JSlotTable* table) {
    std::int32_t old = table->slotCount;
    std::int32_t count = old + table->step;
    table->slots = static_cast<std::uintptr_t*>(
        JRealloc(table->slots, static_cast<std::int32_t>(sizeof(std::uintptr_t)) * count));
    for (std::int32_t i = old; i < count; ++i) table->slots[i] = FromIndex(i == old ? -1 : i - 1);
    table->slotCount = count;
    table->freeHead = count - 1;
}

} // namespace

void JInitSlotTable(JSlotTable* table) {
    table->slotCount = 0;
    table->step = kStep;
    table->freeHead = -1;
    table->slots = nullptr;
}

JSlotTable* JNewSlotTable() {
    auto* table = static_cast<JSlotTable*>(JAlloc(sizeof(JSlotTable)));
    JInitSlotTable(table);
    return table;
}

std::int32_t JTakeSlot(JSlotTable* table, void* word) {
    if (table->freeHead == -1) GrowTable(table);
    std::int32_t index = table->freeHead;
    table->freeHead = ToIndex(table->slots[index]);
    table->slots[index] = reinterpret_cast<std::uintptr_t>(word);
    return index;
}

void* JSlotData(const JSlotTable* table, std::int32_t index) {
    return reinterpret_cast<void*>(table->slots[index]);
}

void JReleaseSlot(JSlotTable* table, std::int32_t index) {
    table->slots[index] = FromIndex(table->freeHead);
    table->freeHead = index;
}

void JFreeSlotTable(JSlotTable* table) {
    if (table->slotCount > 0) JFree(table->slots);
    // Leaves an empty table that can grow again.
    JInitSlotTable(table);
}

void JDisposeSlotTable(JSlotTable* table) {
    JFreeSlotTable(table);
    JFree(table);
}
