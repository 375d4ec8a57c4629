/*
 * Stores elements as raw bytes in one heap block and finds them by index, by byte comparison or by
 * a predicate. Additions end in JArrayInsert, which lets Grow enlarge the block before it shifts
 * the later elements; removals end in JArrayRemoveAt, which closes the gap. Searches run from the
 * last element to the first, so of several matches the one with the highest index is found or
 * removed. Growing or resetting may move the block, so element addresses do not outlast those
 * calls.
 */
#include "core/array.h"

#include <cstring>

#include "core/memory.h"

namespace {

std::int32_t Bytes(const JArray* array, std::uint32_t elements) {
    return static_cast<std::int32_t>(elements * array->elementSize);
}

unsigned char* ByteAt(const JArray* array, std::uint32_t index) {
    return static_cast<unsigned char*>(array->elements) + index * array->elementSize;
}

// count + 1 first; the block grows by `step` when the new count reaches the
// capacity, so after every addition count stays below capacity.
void Grow(JArray* array) {
    ++array->count;
    // With step 4 the block starts with room for 4; the fourth addition makes count 4 and capacity
    // 8, before that element is written.
    if (array->count >= array->capacity) {
        array->capacity = static_cast<std::uint16_t>(array->count + array->step);
        array->elements = JRealloc(array->elements, Bytes(array, array->capacity));
    }
}

} // namespace

// Overwrites `elements` without releasing it, so the record must not own a block at this point.
void JInitArray(JArray* array, std::uint16_t elementSize, std::uint16_t step) {
    array->count = 0;
    array->capacity = step;
    array->elementSize = elementSize;
    array->step = step;
    array->elements = JAlloc(static_cast<std::int32_t>(std::uint32_t{step} * elementSize));
}

JArray* JNewArray(std::uint16_t elementSize, std::uint16_t step) {
    auto* array = static_cast<JArray*>(JAlloc(sizeof(JArray)));
    JInitArray(array, elementSize, step);
    return array;
}

void JArrayReset(JArray* array) {
    array->count = 0;
    array->capacity = array->step;
    array->elements = JRealloc(array->elements, Bytes(array, array->step));
}

void JArrayAppend(JArray* array, const void* element) { JArrayInsert(array, array->count, element); }

void JArrayInsert(JArray* array, std::uint16_t index, const void* element) {
    // Grow raises count, so the number of elements to shift has to come from the count before it.
    std::uint16_t old = array->count;
    if (index > old) index = old;
    // `element` must not point into this array: Grow may move the block, and the shift below may
    // overwrite the source before it is copied.
    Grow(array);
    // With 5 elements and index 2, the three elements at 2 to 4 move to 3 to 5. An append moves
    // zero bytes.
    std::memmove(ByteAt(array, index + 1u), ByteAt(array, index), static_cast<std::size_t>(Bytes(array, old - index)));
    std::memcpy(ByteAt(array, index), element, array->elementSize);
}

void* JArrayAt(const JArray* array, std::uint16_t index) { return ByteAt(array, index); }

void JArrayGet(const JArray* array, std::uint16_t index, void* out) {
    std::memcpy(out, ByteAt(array, index), array->elementSize);
}

void JArraySet(JArray* array, std::uint16_t index, const void* element) {
    std::memcpy(ByteAt(array, index), element, array->elementSize);
}

std::uint16_t JArrayIndexOf(const JArray* array, const void* element) {
    // The test reads i before lowering it, so the body sees count - 1 down to 0 and an empty array
    // skips it. The comparison covers all elementSize bytes, padding included.
    for (std::uint16_t i = array->count; i-- > 0;)
        if (std::memcmp(ByteAt(array, i), element, array->elementSize) == 0) return i;
    return JNotFound;
}

void* JArrayFind(const JArray* array, const void* element) {
    std::uint16_t i = JArrayIndexOf(array, element);
    return i == JNotFound ? nullptr : ByteAt(array, i);
}

bool JArrayRemove(JArray* array, const void* element) {
    std::uint16_t i = JArrayIndexOf(array, element);
    if (i == JNotFound) return false;
    JArrayRemoveAt(array, i);
    return true;
}

// `index` must be below count; otherwise the unsigned length below wraps around. With 5 elements
// and index 1, three elements move down.
void JArrayRemoveAt(JArray* array, std::uint16_t index) {
    std::memmove(ByteAt(array, index), ByteAt(array, index + 1u),
                 static_cast<std::size_t>(Bytes(array, array->count - index - 1u)));
    --array->count;
}

std::uint16_t JArrayIndexIf(const JArray* array, JElementPredicate predicate, const void* userData) {
    for (std::uint16_t i = array->count; i-- > 0;)
        if (predicate(ByteAt(array, i), userData)) return i;
    return JNotFound;
}

void* JArrayFindIf(const JArray* array, JElementPredicate predicate, const void* userData) {
    std::uint16_t i = JArrayIndexIf(array, predicate, userData);
    return i == JNotFound ? nullptr : ByteAt(array, i);
}

bool JArrayRemoveIf(JArray* array, JElementPredicate predicate, const void* userData) {
    std::uint16_t i = JArrayIndexIf(array, predicate, userData);
    if (i == JNotFound) return false;
    JArrayRemoveAt(array, i);
    return true;
}

void JArrayReplaceOrAppend(JArray* array, JElementPredicate predicate, const void* element) {
    // The new element itself is passed as the predicate's user data, so the predicate can compare
    // keys of the two.
    std::uint16_t i = JArrayIndexIf(array, predicate, element);
    if (i == JNotFound) JArrayAppend(array, element);
    else JArraySet(array, i, element);
}

void JArrayInsertSorted(JArray* array, JFollowsPredicate follows, const void* element) {
    // Inserting 20 into 10, 20, 20, 30 with a strict "greater than" test passes 30 and stops at
    // index 3, so equal elements keep their order of insertion.
    std::uint16_t i = array->count;
    while (i > 0 && follows(ByteAt(array, i - 1u), element)) --i;
    JArrayInsert(array, i, element);
}

void JArrayFreeElements(JArray* array) {
    JFree(array->elements);
    array->elements = nullptr;
    // An emptied array that is used again grows a fresh block instead of
    // writing through the released one.
    array->count = 0;
    array->capacity = 0;
}

// Only for a record allocated by JNewArray; one embedded elsewhere and set up by JInitArray takes
// JArrayFreeElements alone.
void JDisposeArray(JArray* array) {
    JArrayFreeElements(array);
    JFree(array);
}
