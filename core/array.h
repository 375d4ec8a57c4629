// A growable array of fixed-size elements. After any addition count is below
// capacity: the block grows by `step` elements when the new count reaches
// the capacity, and only JArrayReset shrinks it.
#pragma once

#include <cstdint>

// Index result meaning "not found" (-1 as a 16-bit value).
constexpr std::uint16_t JNotFound = 0xFFFF;

struct JArray {
    std::uint16_t count; // elements in use
    std::uint16_t capacity; // elements the block can hold
    std::uint16_t elementSize; // bytes per element
    std::uint16_t step; // growth step in elements; also the starting capacity
    void* elements; // capacity * elementSize bytes
};

// Accepts an element; `userData` is passed through unchanged.
using JElementPredicate = bool (*)(const void* element, const void* userData);
// True when `existing` belongs after `element` (sorted insertion).
using JFollowsPredicate = bool (*)(const void* existing, const void* element);

void JInitArray(JArray* array, std::uint16_t elementSize, std::uint16_t step);
JArray* JNewArray(std::uint16_t elementSize, std::uint16_t step);

// count 0, block shrunk back to `step` elements.
void JArrayReset(JArray* array);

// Copies elementSize bytes from `element` to the end.
void JArrayAppend(JArray* array, const void* element);

// As append, at `index` (an index above the count appends); later elements
// move up one place.
void JArrayInsert(JArray* array, std::uint16_t index, const void* element);

// Address of element `index`; not checked against the count.
void* JArrayAt(const JArray* array, std::uint16_t index);

void JArrayGet(const JArray* array, std::uint16_t index, void* out);
void JArraySet(JArray* array, std::uint16_t index, const void* element);

// Index of an element with the same bytes as `element`, searching from the
// last to the first; JNotFound when none.
std::uint16_t JArrayIndexOf(const JArray* array, const void* element);
void* JArrayFind(const JArray* array, const void* element);
bool JArrayRemove(JArray* array, const void* element);

// Later elements move down one place; the block keeps its size.
void JArrayRemoveAt(JArray* array, std::uint16_t index);

// The first index, from the last element towards the first, that
// `predicate(element, userData)` accepts; JNotFound when none.
std::uint16_t JArrayIndexIf(const JArray* array, JElementPredicate predicate, const void* userData);
void* JArrayFindIf(const JArray* array, JElementPredicate predicate, const void* userData);
bool JArrayRemoveIf(JArray* array, JElementPredicate predicate, const void* userData);

// Overwrites the element that `predicate(existing, element)` accepts, or
// appends `element` when none does.
void JArrayReplaceOrAppend(JArray* array, JElementPredicate predicate, const void* element);

// Inserts directly after the last element (from the end) that `element`
// does not precede, i.e. for which `follows(existing, element)` is false;
// at index 0 when it is true for all.
void JArrayInsertSorted(JArray* array, JFollowsPredicate follows, const void* element);

// Releases the block and sets `elements` to null.
void JArrayFreeElements(JArray* array);

// JArrayFreeElements, then releases the record.
void JDisposeArray(JArray* array);
