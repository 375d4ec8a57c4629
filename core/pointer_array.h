// Pointer arrays: not a record of their own but two fields of the owner, a
// count and an array of exactly `count` pointers (no spare capacity; the
// array is released when the count drops to 0). Typed, so an owner keeps
// e.g. `JView** children` and passes &childCount, &children.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/array.h"
#include "core/memory.h"

template <class T>
using JPtrPredicate = bool (*)(T* pointer, void* userData);

// Inserts `pointer` at `index` (an index above the count appends); later
// pointers move up one place.
template <class T>
void JPtrInsert(std::uint16_t* count, T*** array, std::uint16_t index, std::type_identity_t<T*> pointer) {
    std::uint16_t old = *count;
    if (index > old) index = old;
    *array = static_cast<T**>(JRealloc(*array, static_cast<std::int32_t>(sizeof(T*) * (old + 1u))));
    std::memmove(*array + index + 1, *array + index, sizeof(T*) * (old - index));
    (*array)[index] = pointer;
    *count = static_cast<std::uint16_t>(old + 1);
}

template <class T>
void JPtrAppend(std::uint16_t* count, T*** array, std::type_identity_t<T*> pointer) {
    JPtrInsert(count, array, *count, pointer);
}

// Index of the last occurrence of `pointer`; JNotFound when absent.
template <class T>
std::uint16_t JPtrIndex(const std::uint16_t* count, T** const* array, std::type_identity_t<const T*> pointer) {
    for (std::uint16_t i = *count; i-- > 0;)
        if ((*array)[i] == pointer) return i;
    return JNotFound;
}

// Index of the last pointer that `predicate(pointer, userData)` accepts.
template <class T>
std::uint16_t JPtrIndexIf(const std::uint16_t* count, T** const* array, JPtrPredicate<std::type_identity_t<T>> predicate,
                          void* userData) {
    for (std::uint16_t i = *count; i-- > 0;)
        if (predicate((*array)[i], userData)) return i;
    return JNotFound;
}

template <class T>
T* JPtrFindIf(const std::uint16_t* count, T** const* array, JPtrPredicate<std::type_identity_t<T>> predicate,
              void* userData) {
    std::uint16_t i = JPtrIndexIf(count, array, predicate, userData);
    return i == JNotFound ? nullptr : (*array)[i];
}

// Nothing when `index` is not below the count; otherwise later pointers move
// down and the array shrinks to exactly count pointers (released at 0).
template <class T>
void JPtrRemoveAt(std::uint16_t* count, T*** array, std::uint16_t index) {
    std::uint16_t old = *count;
    if (index >= old) return;
    std::memmove(*array + index, *array + index + 1, sizeof(T*) * (old - index - 1u));
    *count = static_cast<std::uint16_t>(old - 1);
    if (*count == 0) {
        JFree(*array);
        *array = nullptr;
    } else {
        *array = static_cast<T**>(JRealloc(*array, static_cast<std::int32_t>(sizeof(T*) * *count)));
    }
}

// Removes the last occurrence of `pointer`; nothing when absent.
template <class T>
void JPtrRemove(std::uint16_t* count, T*** array, std::type_identity_t<const T*> pointer) {
    JPtrRemoveAt(count, array, JPtrIndex(count, array, pointer));
}
