/*
 * Drives the untyped growable array through its public calls and checks order, counts and
 * capacity. Elements are raw bytes of a size fixed at creation, passed in and out by address, so
 * the cases use plain integers, a two-field record and a three-byte text. Most cases start from
 * the fixture's array with room and growth step of four; the others create their own and release
 * it at the end. Searches and ordered insertion take a callback that receives the stored element
 * first and the caller's value second.
 */
#include "core/array.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Copies the elements out one by one through JArrayGet, so a whole array can be compared with a
// literal in one expectation.
std::vector<std::int32_t> Contents(const JArray* array) {
    std::vector<std::int32_t> out(array->count);
    for (std::uint16_t i = 0; i < array->count; ++i) JArrayGet(array, i, &out[i]);
    return out;
}

class Array : public ::testing::Test {
protected:
    JArray* array = JNewArray(sizeof(std::int32_t), 4);
    void TearDown() override { JDisposeArray(array); }
    void Add(std::initializer_list<std::int32_t> values) {
        for (std::int32_t v : values) JArrayAppend(array, &v);
    }
};

// Growth comes as soon as an append fills the last slot, not at the one after it: the fourth
// element takes the capacity from 4 to 8 and the eighth from 8 to 12. After an append there is
// thus still a free slot.
TEST_F(Array, GrowsByItsStepWhenTheFourthOfFourArrives) {
    EXPECT_EQ(array->capacity, 4);
    Add({1, 2, 3});
    EXPECT_EQ(array->capacity, 4);
    Add({4});
    EXPECT_EQ(array->capacity, 8);
    Add({5, 6, 7, 8});
    EXPECT_EQ(array->capacity, 12);
    EXPECT_EQ(Contents(array), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    JArrayRemoveAt(array, 0);
    EXPECT_EQ(array->capacity, 12); // removals never shrink
    JArrayReset(array);
    EXPECT_EQ(array->count, 0);
    EXPECT_EQ(array->capacity, 4);
}

TEST_F(Array, InsertMovesLaterElementsAndClampsTheIndex) {
    Add({1, 3});
    std::int32_t two = 2, nine = 9, zero = 0;
    JArrayInsert(array, 1, &two);
    // An index beyond the end means append: 60000 puts the 9 behind 1, 2, 3.
    JArrayInsert(array, 60000, &nine);
    JArrayInsert(array, 0, &zero);
    EXPECT_EQ(Contents(array), (std::vector<std::int32_t>{0, 1, 2, 3, 9}));
    JArrayRemoveAt(array, 2);
    EXPECT_EQ(Contents(array), (std::vector<std::int32_t>{0, 1, 3, 9}));
    std::int32_t seven = 7;
    JArraySet(array, 3, &seven);
    EXPECT_EQ(*static_cast<std::int32_t*>(JArrayAt(array, 3)), 7);
}

// The value 5 sits at indices 0 and 2; the search reports 2, and the removal takes that one,
// leaving the first 5 in place.
TEST_F(Array, SearchesRunFromTheLastElement) {
    Add({5, 8, 5, 6});
    std::int32_t five = 5, four = 4;
    EXPECT_EQ(JArrayIndexOf(array, &five), 2);
    EXPECT_EQ(JArrayFind(array, &five), JArrayAt(array, 2));
    EXPECT_EQ(JArrayIndexOf(array, &four), JNotFound);
    EXPECT_EQ(JArrayFind(array, &four), nullptr);
    EXPECT_TRUE(JArrayRemove(array, &five));
    EXPECT_FALSE(JArrayRemove(array, &four));
    EXPECT_EQ(Contents(array), (std::vector<std::int32_t>{5, 8, 6}));
}

// The context pointer given to the search arrives as the second argument, here the limit to
// exceed.
bool Above(const void* element, const void* limit) {
    return *static_cast<const std::int32_t*>(element) > *static_cast<const std::int32_t*>(limit);
}

// Both 9 and 7 exceed 5, but the later one, 7 at index 2, is found and removed.
TEST_F(Array, PredicateSearchesRunFromTheLastElement) {
    Add({9, 1, 7, 2});
    std::int32_t limit = 5, high = 50;
    EXPECT_EQ(JArrayIndexIf(array, Above, &limit), 2);
    EXPECT_EQ(JArrayFindIf(array, Above, &limit), JArrayAt(array, 2));
    EXPECT_EQ(JArrayIndexIf(array, Above, &high), JNotFound);
    EXPECT_EQ(JArrayFindIf(array, Above, &high), nullptr);
    EXPECT_TRUE(JArrayRemoveIf(array, Above, &limit));
    EXPECT_FALSE(JArrayRemoveIf(array, Above, &high));
    EXPECT_EQ(Contents(array), (std::vector<std::int32_t>{9, 1, 2}));
}

// Records keyed by their first field.
struct Entry {
    std::int32_t key;
    std::int32_t value;
};

bool SameKey(const void* element, const void* other) {
    return static_cast<const Entry*>(element)->key == static_cast<const Entry*>(other)->key;
}

TEST(ArrayRecords, ReplaceOrAppendOverwritesTheMatchingRecord) {
    JArray* array = JNewArray(sizeof(Entry), 2);
    // The third record has key 1 again, so it overwrites the value 10 with 11 at index 0 instead
    // of adding a fourth element.
    for (Entry e : {Entry{1, 10}, Entry{2, 20}, Entry{1, 11}, Entry{3, 30}}) JArrayReplaceOrAppend(array, SameKey, &e);
    ASSERT_EQ(array->count, 3);
    const auto* entries = static_cast<const Entry*>(array->elements);
    EXPECT_EQ(entries[0].value, 11);
    EXPECT_EQ(entries[1].value, 20);
    EXPECT_EQ(entries[2].value, 30);
    JDisposeArray(array);
}

// The comparison must be strict: with equal keys it is false, so a new record goes behind those
// already there.
bool KeyGreater(const void* existing, const void* element) {
    return static_cast<const Entry*>(existing)->key > static_cast<const Entry*>(element)->key;
}

TEST(ArrayRecords, SortedInsertionPutsEqualKeysAfterTheOthers) {
    JArray* array = JNewArray(sizeof(Entry), 8);
    for (Entry e : {Entry{5, 0}, Entry{2, 1}, Entry{5, 2}, Entry{9, 3}, Entry{0, 4}, Entry{5, 5}})
        JArrayInsertSorted(array, KeyGreater, &e);
    std::vector<std::int32_t> order;
    for (std::uint16_t i = 0; i < array->count; ++i) order.push_back(static_cast<Entry*>(JArrayAt(array, i))->value);
    // The values number the insertions. Sorted keys are 0, 2, 5, 5, 5, 9, and the three fives keep
    // their order of arrival: 0, 2, 5.
    EXPECT_EQ(order, (std::vector<std::int32_t>{4, 1, 0, 2, 5, 3}));
    JDisposeArray(array);
}

// Freeing the elements leaves the array itself usable; the next append has to allocate storage
// anew and starts again at index 0.
TEST_F(Array, AnArrayWhoseElementsWereFreedGrowsAgain) {
    Add({1, 2});
    JArrayFreeElements(array);
    EXPECT_EQ(array->elements, nullptr);
    Add({3});
    EXPECT_EQ(Contents(array), (std::vector<std::int32_t>{3}));
    EXPECT_GT(array->capacity, array->count);
}

TEST(ArrayInit, AnEmbeddedArrayStartsWithItsStepAsCapacity) {
    JArray array;
    JInitArray(&array, 3, 8);
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.capacity, 8);
    EXPECT_EQ(array.elementSize, 3);
    const char bytes[] = "abc";
    JArrayAppend(&array, bytes);
    char out[3];
    JArrayGet(&array, 0, out);
    EXPECT_EQ(std::string(out, 3), "abc");
    // The JArray is a local variable, so only its element storage is released, not the array
    // itself as JDisposeArray would.
    JArrayFreeElements(&array);
}

} // namespace
