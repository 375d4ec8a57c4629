// A table of colours with use counts: the framework palette's contents. Parts
// of the program add the colours they need and release them when done; an
// entry is shared by every user of the same colour.
#pragma once

#include <cstdint>

#include "core/colour.h"

struct JColourUseEntry {
    std::int16_t useCount;
    JColour colour;
    std::int16_t next; // the next entry of its chain, −1 at the end
};

struct JColourUseTable {
    std::int16_t capacity;
    std::int16_t count; // entries in the used chain
    JColourUseEntry* entries;
    std::int16_t freeHead; // −1 when full
    std::int16_t usedHead; // −1 when empty
};

// A table of `capacity` free black entries (capacity below 0 counts as 0).
JColourUseTable* JNewColourUseTable(std::int16_t capacity);
void JFreeColourUseTable(JColourUseTable* table);

// A separate copy of `table`, chains and counts included.
JColourUseTable* JCopyColourUseTable(const JColourUseTable* table);

// Makes `target` equal to `source` (same capacity required; false otherwise).
bool JAssignColourUseTable(JColourUseTable* target, const JColourUseTable* source);

// The used entry of `colour`, its use count raised by one; else the first free
// entry, now at the head of the used chain with use count 1; −1 when full.
std::int16_t JAddColourUse(JColourUseTable* table, JColour colour);

// Lowers the use count of the used entry of `colour`; at 0 the entry moves to
// the head of the free chain. False when the colour is not in use.
bool JReleaseColourUse(JColourUseTable* table, JColour colour);

// Adds `uses` uses of `colour` (JAddColourUse repeated); −1 when it does not fit.
std::int16_t JAddColourUses(JColourUseTable* table, JColour colour, std::int16_t uses);

// Used entries to the front in used-chain order, the rest black and free,
// both chains rebuilt in index order.
void JCompactColourUseTable(JColourUseTable* table);
