/*
 * Sorts a run in place by insertion, scanning from the front for each element's position, and
 * searches a sorted run with the same kind of linear scan. The caller's compare alone decides the
 * order.
 */
#include "core/sort.h"

#include <cstring>

#include "core/memory.h"

namespace {

// One program-wide scratch element, grown and never shrunk.
void* scratch = nullptr;
std::uint32_t scratchSize = 0;

unsigned char* ElementAt(const void* base, std::uint32_t index, std::uint32_t elementSize) {
    return static_cast<unsigned char*>(const_cast<void*>(base)) + std::size_t{index} * elementSize;
}

} // namespace

void JSortElements(void* base, std::uint32_t count, std::uint32_t elementSize, JCompare compare) {
    if (scratchSize < elementSize) {
        scratch = JRealloc(scratch, static_cast<std::int32_t>(elementSize));
        scratchSize = elementSize;
    }
    for (std::uint32_t i = 1; i < count; ++i) {
        unsigned char* element = ElementAt(base, i, elementSize);
        std::uint32_t p = 0;
        while (p < i && compare(ElementAt(base, p, elementSize), element) < 0) ++p;
        if (p == i) continue;
        // The shift below overwrites slot i, so the element is saved first. With 2, 5, 3 and i =
        // 2, p is 1: 5 moves to slot 2 and 3 goes into slot 1.
        std::memcpy(scratch, element, elementSize);
        std::memmove(ElementAt(base, p + 1, elementSize), ElementAt(base, p, elementSize),
                     std::size_t{i - p} * elementSize);
        std::memcpy(ElementAt(base, p, elementSize), scratch, elementSize);
    }
}

void* JFindSorted(const void* key, const void* base, std::uint32_t count, std::uint32_t elementSize,
                  JCompare compare) {
    for (std::uint32_t i = 0; i < count; ++i) {
        unsigned char* element = ElementAt(base, i, elementSize);
        int order = compare(element, key);
        // In an ascending run no later element can match once one orders after the key.
        if (order >= 0) return order == 0 ? element : nullptr;
    }
    return nullptr;
}
