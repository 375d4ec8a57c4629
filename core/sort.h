// Insertion sort over a plain run of elements, and a search of a sorted run.
// The sort shares one program-wide scratch element, so it is not reentrant.
#pragma once

#include <cstdint>

// Negative, 0 or positive as `a` orders before, with or after `b`.
using JCompare = int (*)(const void* a, const void* b);

// Sorts ascending; each element goes before the first element equal to it,
// so equal elements end up in the reverse of their previous order.
void JSortElements(void* base, std::uint32_t count, std::uint32_t elementSize, JCompare compare);

// The first element for which compare(element, key) >= 0 when that compare
// gives 0; null otherwise.
void* JFindSorted(const void* key, const void* base, std::uint32_t count, std::uint32_t elementSize,
                  JCompare compare);
