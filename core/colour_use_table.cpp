// The colour table with use counts, kept as two chains through one array so
// that adding and releasing never move an entry another user holds.
#include "core/colour_use_table.h"

#include <cstring>

#include "core/memory.h"

namespace {

// Ends a chain, and doubles as the "no entry" result of the searches and additions.
constexpr std::int16_t kEnd = -1;

// Walks the used chain only, because a released entry keeps its old colour while it waits in the
// free chain.
std::int16_t FindUsed(const JColourUseTable* table, JColour colour) {
    for (std::int16_t i = table->usedHead; i != kEnd; i = table->entries[i].next)
        if (table->entries[i].colour == colour) return i;
    return kEnd;
}

// Links every entry from `first` on into one chain in index order.
std::int16_t ChainFrom(JColourUseTable* table, std::int16_t first, std::int16_t end) {
    // From 2 to 5 this links 2 → 3 → 4 → end and returns 2. An empty range returns kEnd, which is
    // an empty chain.
    for (std::int16_t i = first; i < end; ++i)
        table->entries[i].next = static_cast<std::int16_t>(i + 1 < end ? i + 1 : kEnd);
    return first < end ? first : kEnd;
}

} // namespace

// A capacity of 0 gives a valid table that is full from the start, since both chains are empty.
JColourUseTable* JNewColourUseTable(std::int16_t capacity) {
    if (capacity < 0) capacity = 0;
    auto* table = static_cast<JColourUseTable*>(JAlloc(sizeof(JColourUseTable)));
    table->capacity = capacity;
    table->count = 0;
    table->entries = static_cast<JColourUseEntry*>(JAlloc(capacity * static_cast<std::int32_t>(sizeof(JColourUseEntry))));
    for (std::int16_t i = 0; i < capacity; ++i) table->entries[i] = {0, {0, 0, 0}, kEnd};
    table->usedHead = kEnd;
    table->freeHead = ChainFrom(table, 0, capacity);
    return table;
}

void JFreeColourUseTable(JColourUseTable* table) {
    if (!table) return;
    JFree(table->entries);
    JFree(table);
}

JColourUseTable* JCopyColourUseTable(const JColourUseTable* table) {
    JColourUseTable* copy = JNewColourUseTable(table->capacity);
    JAssignColourUseTable(copy, table);
    return copy;
}

// Chains are linked by index, not by address, so the copied entries stay correctly linked in the
// target's own array. On a capacity mismatch the target is left unchanged.
bool JAssignColourUseTable(JColourUseTable* target, const JColourUseTable* source) {
    if (target->capacity != source->capacity) return false;
    if (source->capacity > 0)
        std::memcpy(target->entries, source->entries, sizeof(JColourUseEntry) * static_cast<std::size_t>(source->capacity));
    target->count = source->count;
    target->freeHead = source->freeHead;
    target->usedHead = source->usedHead;
    return true;
}

std::int16_t JAddColourUse(JColourUseTable* table, JColour colour) {
    std::int16_t index = FindUsed(table, colour);
    if (index != kEnd) {
        ++table->entries[index].useCount;
        return index;
    }
    index = table->freeHead;
    if (index == kEnd) return kEnd;
    JColourUseEntry& entry = table->entries[index];
    // The free chain must move on first, as the next line overwrites entry.next with the used
    // chain's head.
    table->freeHead = entry.next;
    entry = {1, colour, table->usedHead};
    table->usedHead = index;
    ++table->count;
    return index;
}

// Adds all uses or none: only the first addition can find the table full, and the later ones find
// the entry it made. With `uses` at 0 or below nothing is added and the result is -1 too.
std::int16_t JAddColourUses(JColourUseTable* table, JColour colour, std::int16_t uses) {
    std::int16_t index = kEnd;
    for (std::int16_t i = 0; i < uses; ++i) {
        index = JAddColourUse(table, colour);
        if (index == kEnd) return kEnd;
    }
    return index;
}

bool JReleaseColourUse(JColourUseTable* table, JColour colour) {
    std::int16_t previous = kEnd;
    // `previous` trails one entry behind, because a singly linked entry can only be unlinked
    // through the one before it.
    for (std::int16_t i = table->usedHead; i != kEnd; previous = i, i = table->entries[i].next) {
        JColourUseEntry& entry = table->entries[i];
        if (!(entry.colour == colour)) continue;
        // While other uses remain, the entry keeps its place and its index.
        if (--entry.useCount > 0) return true;
        if (previous == kEnd) table->usedHead = entry.next;
        else table->entries[previous].next = entry.next;
        // Done after the unlinking, which still needs the old next. The entry becomes the first
        // one that the next new colour takes.
        entry.next = table->freeHead;
        table->freeHead = i;
        --table->count;
        return true;
    }
    return false;
}

// Entries change their index here, so an index returned by an earlier JAddColourUse no longer
// holds. A used chain 4 → 1 → 2 ends up as entries 0, 1 and 2, in that order.
void JCompactColourUseTable(JColourUseTable* table) {
    std::int16_t n = 0;
    // Entries move over others not yet read: copy through a scratch array.
    auto* used = static_cast<JColourUseEntry*>(JAlloc(table->count * static_cast<std::int32_t>(sizeof(JColourUseEntry))));
    // The bound on n keeps the copy inside the scratch array, which has room for count entries.
    for (std::int16_t i = table->usedHead; i != kEnd && n < table->count; i = table->entries[i].next)
        used[n++] = table->entries[i];
    for (std::int16_t i = 0; i < table->capacity; ++i)
        table->entries[i] = i < n ? used[i] : JColourUseEntry{0, {0, 0, 0}, kEnd};
    JFree(used);
    table->count = n;
    // The copied next values still name old positions, so both chains have to be linked again.
    table->usedHead = ChainFrom(table, 0, n);
    table->freeHead = ChainFrom(table, n, table->capacity);
}
