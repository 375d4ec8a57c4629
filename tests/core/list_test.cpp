/*
 * Checks a doubly linked list that carries one cursor, which stepping, inserting, removing and
 * searching all move. Most tests store small integers disguised as pointers, so values can be
 * compared without owning memory. Contents reads the list in both directions, which makes each
 * structural check cover the back links and the count as well.
 */
#include "core/list.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "tests/support/fake_seam.h"

namespace {

void* W(std::intptr_t value) { return reinterpret_cast<void*>(value); }
std::intptr_t V(void* data) { return reinterpret_cast<std::intptr_t>(data); }

// The list walked forward through the links and backward, which must agree.
std::vector<std::intptr_t> Contents(const JList* list) {
    std::vector<std::intptr_t> forward, backward;
    for (const JListNode* node = list->first; node; node = node->next) forward.push_back(V(node->data));
    // Inserting at the front turns the backward walk round, so both vectors should be in list
    // order.
    for (const JListNode* node = list->last; node; node = node->previous) backward.insert(backward.begin(), V(node->data));
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward.size(), list->count);
    return forward;
}

// Each test gets its own list. Disposing of it leaves the data alone, as it must with integers
// stored there, so a test that stores allocated blocks has to release them itself.
class List : public ::testing::Test {
protected:
    JList* list = JNewList();
    void TearDown() override { JDisposeList(list); }
    void Fill(std::initializer_list<std::intptr_t> values) {
        for (std::intptr_t v : values) JListAppend(list, W(v));
    }
};

TEST_F(List, ANewListIsEmptyWithoutACursor) {
    EXPECT_EQ(JListCount(list), 0);
    EXPECT_EQ(JListFirst(list), nullptr);
    EXPECT_EQ(JListCurrentNode(list), nullptr);
    EXPECT_EQ(JListRemoveCurrent(list), nullptr);
    // Replacing needs a cursor; without one the new value is not added, and the count below stays
    // 0.
    EXPECT_EQ(JListReplaceCurrent(list, W(5)), nullptr);
    EXPECT_EQ(JListCount(list), 0);
}

TEST_F(List, NextWithoutACursorStartsAtTheFirstAndRunsOffTheEnd) {
    Fill({1, 2, 3});
    JListSetCurrentNode(list, nullptr);
    std::vector<std::intptr_t> seen;
    // Null ends the loop, so this way of walking suits only lists without null data.
    for (void* data = JListNext(list); data; data = JListNext(list)) seen.push_back(V(data));
    EXPECT_EQ(seen, (std::vector<std::intptr_t>{1, 2, 3}));
    EXPECT_EQ(JListCurrent(list), nullptr); // ran off: no cursor
    EXPECT_EQ(V(JListNext(list)), 1); // so it starts again
    seen.clear();
    // The check above left the cursor on 1, from where a step back would run off at once; without
    // a cursor JListPrevious starts at the last node.
    JListSetCurrentNode(list, nullptr);
    for (void* data = JListPrevious(list); data; data = JListPrevious(list)) seen.push_back(V(data));
    EXPECT_EQ(seen, (std::vector<std::intptr_t>{3, 2, 1}));
    EXPECT_EQ(V(JListPrevious(list)), 3);
}

TEST_F(List, InsertionsGoBesideTheCursorAndBecomeIt) {
    Fill({1, 3});
    JListFirst(list);
    JListInsertAfter(list, W(2));
    EXPECT_EQ(V(JListCurrent(list)), 2);
    JListInsertBefore(list, W(15)); // before 2
    JListPrepend(list, W(0));
    EXPECT_EQ(V(JListCurrent(list)), 0);
    JListLast(list);
    // Inserting behind the last node must also move list->last, which the next check reads
    // directly.
    JListInsertAfter(list, W(4));
    EXPECT_EQ(list->last->data, W(4));
    EXPECT_EQ(Contents(list), (std::vector<std::intptr_t>{0, 1, 15, 2, 3, 4}));
    EXPECT_EQ(JListCurrentNode(list), list->last);
}

TEST_F(List, InsertingWithoutACursorKeepsTheOtherNodes) {
    Fill({2, 3});
    JListSetCurrentNode(list, nullptr);
    // Without a cursor, inserting after puts the node at the front and inserting before puts it at
    // the end, so 1 lands before 2 and 4 after 3.
    JListInsertAfter(list, W(1));
    JListSetCurrentNode(list, nullptr);
    JListInsertBefore(list, W(4));
    EXPECT_EQ(Contents(list), (std::vector<std::intptr_t>{1, 2, 3, 4}));
    // With no release function only the nodes go; the stored integers are not touched.
    JListClear(list, nullptr);
    JListInsertBefore(list, W(9)); // the empty list: the only node
    EXPECT_EQ(Contents(list), (std::vector<std::intptr_t>{9}));
}

TEST_F(List, RemovingMovesTheCursorToTheFollowingNode) {
    Fill({1, 2, 3});
    JListFirst(list);
    JListNext(list);
    EXPECT_EQ(V(JListRemoveCurrent(list)), 2);
    EXPECT_EQ(V(JListCurrent(list)), 3);
    EXPECT_EQ(V(JListRemoveCurrent(list)), 3); // the last: no cursor after it
    EXPECT_EQ(JListCurrentNode(list), nullptr);
    EXPECT_EQ(JListRemoveCurrent(list), nullptr);
    EXPECT_EQ(Contents(list), (std::vector<std::intptr_t>{1}));
    // The cursor ran off when 3 was removed, so it has to be set again before the next removal.
    JListFirst(list);
    EXPECT_EQ(V(JListRemoveCurrent(list)), 1);
    EXPECT_EQ(list->first, nullptr);
    EXPECT_EQ(list->last, nullptr);
}

TEST_F(List, AStoredNodeRemovesItselfWithoutASearch) {
    Fill({1});
    JListNode* node = JListAppendNode(list, W(2));
    Fill({3});
    EXPECT_EQ(node->data, W(2));
    // Removal by node returns the data and leaves the cursor on the following node, 3, which is
    // the one replaced below.
    EXPECT_EQ(V(JListRemoveNode(list, node)), 2);
    EXPECT_EQ(V(JListCurrent(list)), 3);
    EXPECT_EQ(Contents(list), (std::vector<std::intptr_t>{1, 3}));
    EXPECT_EQ(V(JListReplaceCurrent(list, W(30))), 3);
    EXPECT_EQ(Contents(list), (std::vector<std::intptr_t>{1, 30}));
}

// The list passes the search key first and the stored data second.
bool Greater(void* key, void* data) { return V(data) > V(key); }

TEST_F(List, FindOnSearchesFromTheCursor) {
    Fill({5, 1, 7, 2, 9});
    // JListFind starts at the first node wherever the cursor is; 5 is the first value above 4.
    ASSERT_TRUE(JListFind(list, W(4), Greater));
    EXPECT_EQ(V(JListCurrent(list)), 5);
    JListNext(list);
    // The search goes on from 1 and stops at 7 instead of finding 5 again.
    ASSERT_TRUE(JListFindOn(list, W(4), Greater));
    EXPECT_EQ(V(JListCurrent(list)), 7);
    // A failed search drops the cursor. That is why the JListFindOn below fails although every
    // value is above 0.
    EXPECT_FALSE(JListFind(list, W(9), Greater));
    EXPECT_EQ(JListCurrentNode(list), nullptr);
    EXPECT_FALSE(JListFindOn(list, W(0), Greater)); // no cursor: false at once
    EXPECT_TRUE(JListFind(list, W(2), JSamePointer));
    EXPECT_EQ(V(JListTake(list, W(7), JSamePointer)), 7);
    EXPECT_EQ(JListTake(list, W(8), JSamePointer), nullptr);
    EXPECT_EQ(Contents(list), (std::vector<std::intptr_t>{5, 1, 2, 9}));
}

// The release function receives nothing but the data, so it has to collect into a variable outside
// the test.
std::vector<std::intptr_t> cleared;
void Collect(void* data) { cleared.push_back(V(data)); }

TEST_F(List, ClearHandsTheDataOverFirstToLast) {
    Fill({4, 5, 6});
    cleared.clear();
    JListClear(list, Collect);
    EXPECT_EQ(cleared, (std::vector<std::intptr_t>{4, 5, 6}));
    EXPECT_EQ(JListCount(list), 0);
    EXPECT_EQ(list->first, nullptr);
    Fill({7}); // the record stays usable
    EXPECT_EQ(Contents(list), (std::vector<std::intptr_t>{7}));
}

TEST_F(List, ClearWithFreeDataReleasesOwnedBlocks) {
    // The leak checker fails the run if any block stays.
    for (int i = 0; i < 3; ++i) JListAppend(list, JAlloc(24));
    // The blocks must go before TearDown, which would drop the last pointers to them.
    JListClear(list, JFreeData);
    EXPECT_EQ(JListCount(list), 0);
}

} // namespace

namespace {

TEST(ListTryAppend, AppendsOrLeavesTheListAsItWasWhenNoNodeCanBeHad) {
    JList* list = JNewList();
    // The list keeps the addresses only, so variables on the stack can serve as data.
    int a = 1, b = 2;
    ASSERT_TRUE(JListTryAppend(list, &a));
    Fake().failAfter = 1; // the node's request and its retry: one granted, then none
    ASSERT_TRUE(JListTryAppend(list, &b));
    EXPECT_FALSE(JListTryAppend(list, &a));
    Fake().failAfter = -1;
    // The refused append must leave no trace: two entries, in order, and nothing after b.
    EXPECT_EQ(JListCount(list), 2);
    EXPECT_EQ(JListFirst(list), &a);
    EXPECT_EQ(JListNext(list), &b);
    EXPECT_EQ(JListNext(list), nullptr);
    JDisposeList(list);
}

} // namespace
