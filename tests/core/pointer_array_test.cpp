/*
 * Tests arrays of pointers whose count and storage are two fields of the owner, passed by address
 * to each call so that both can be updated together. The array holds pointers only; the items stay
 * the owner's business.
 */
#include "core/pointer_array.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct Item {
    int value;
};

// The owner's two fields.
struct Owner {
    std::uint16_t count = 0;
    Item** items = nullptr;
    // Frees just the array, since the items are locals of each test.
    ~Owner() { JFree(items); }
    std::vector<int> Values() const {
        std::vector<int> out;
        for (std::uint16_t i = 0; i < count; ++i) out.push_back(items[i]->value);
        return out;
    }
};

TEST(PointerArray, AppendAndInsertKeepExactlyCountPointers) {
    Item a{1}, b{2}, c{3}, d{4};
    Owner owner;
    JPtrAppend(&owner.count, &owner.items, &b);
    // The list grows from b to a b, then a b d; inserting c at 2 moves d up to 3.
    JPtrInsert(&owner.count, &owner.items, 0, &a);
    JPtrInsert(&owner.count, &owner.items, 500, &d); // above the count: appended
    JPtrInsert(&owner.count, &owner.items, 2, &c);
    EXPECT_EQ(owner.Values(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(owner.count, 4);
}

TEST(PointerArray, SearchesRunFromTheEnd) {
    Item a{1}, b{2}, absent{9};
    Owner owner;
    for (Item* item : {&a, &b, &a}) JPtrAppend(&owner.count, &owner.items, item);
    // The same pointer sits at 0 and 2, and the search from the end meets 2 first.
    EXPECT_EQ(JPtrIndex(&owner.count, &owner.items, &a), 2);
    EXPECT_EQ(JPtrIndex(&owner.count, &owner.items, &absent), JNotFound);
    int wanted = 2;
    auto hasValue = [](Item* item, void* value) { return item->value == *static_cast<int*>(value); };
    // The plus turns the lambda into a plain function pointer.
    EXPECT_EQ(JPtrIndexIf(&owner.count, &owner.items, +hasValue, &wanted), 1);
    EXPECT_EQ(JPtrFindIf(&owner.count, &owner.items, +hasValue, &wanted), &b);
    wanted = 7;
    EXPECT_EQ(JPtrFindIf(&owner.count, &owner.items, +hasValue, &wanted), nullptr);
    JPtrRemove(&owner.count, &owner.items, &a); // the later one
    EXPECT_EQ(owner.Values(), (std::vector<int>{1, 2}));
}

TEST(PointerArray, RemovingTheOnlyPointerReleasesTheArray) {
    Item a{1}, absent{9};
    Owner owner;
    JPtrAppend(&owner.count, &owner.items, &a);
    // Removing a pointer that isn't in the array changes nothing.
    JPtrRemove(&owner.count, &owner.items, &absent);
    EXPECT_EQ(owner.count, 1);
    JPtrRemoveAt(&owner.count, &owner.items, 1); // not below the count: nothing
    EXPECT_EQ(owner.count, 1);
    JPtrRemove(&owner.count, &owner.items, &a);
    EXPECT_EQ(owner.count, 0);
    // An empty array is a null pointer with count 0, the state a new owner starts in.
    EXPECT_EQ(owner.items, nullptr);
    JPtrAppend(&owner.count, &owner.items, &a); // allocated anew
    EXPECT_EQ(owner.Values(), (std::vector<int>{1}));
}

} // namespace
