/*
 * Checks a record holding two arrays, one of listeners and one of keyed properties. Notification
 * runs from the last listener added to the first, and several tests change the array while it
 * runs. Listeners are plain functions without captured state, so they report through the vectors
 * calls and order and reach the record through notified; a test has to set notified and empty
 * order before it relies on them.
 */
#include "core/listeners.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> calls;

void* W(std::intptr_t value) { return reinterpret_cast<void*>(value); }

// Reads both pointers as text, so the subject and the user data must be terminated strings, never
// null.
void Hear(void* subject, void* userData) {
    calls.push_back(std::string(static_cast<const char*>(subject)) + ":" + static_cast<const char*>(userData));
}

class Listeners : public ::testing::Test {
protected:
    // Zero initialisation is all the setup an empty record needs.
    JListeners record{};
    void SetUp() override { calls.clear(); }
    void TearDown() override { JClearListeners(&record); }
};

TEST_F(Listeners, NotifiedLastAddedFirst) {
    char a[] = "a", b[] = "b", c[] = "c", subject[] = "s";
    JAddListener(&record, Hear, a);
    JAddListener(&record, Hear, b);
    JAddListener(&record, Hear, c);
    JNotifyListeners(&record, subject);
    EXPECT_EQ(calls, (std::vector<std::string>{"s:c", "s:b", "s:a"}));
}

TEST_F(Listeners, RemovingAPairAddedTwiceRemovesOnlyTheLaterOne) {
    char a[] = "a", b[] = "b", subject[] = "s";
    JAddListener(&record, Hear, a);
    JAddListener(&record, Hear, b);
    JAddListener(&record, Hear, a);
    // From a, b, a this takes the third entry, so b is called before the remaining a.
    JRemoveListener(&record, Hear, a);
    EXPECT_EQ(record.listenerCount, 2);
    JNotifyListeners(&record, subject);
    EXPECT_EQ(calls, (std::vector<std::string>{"s:b", "s:a"}));
    // A separate array has its own address, and pairs are matched by address, not by text.
    char other[] = "a";
    JRemoveListener(&record, Hear, other); // same text, other user data: not a match
    EXPECT_EQ(record.listenerCount, 2);
    JRemoveListener(&record, Hear, a);
    JRemoveListener(&record, Hear, b);
    EXPECT_EQ(record.listenerCount, 0);
    // Removing the last listener also releases the array.
    EXPECT_EQ(record.listeners, nullptr);
}

// Listeners that remove pairs while they are called.
JListeners* notified = nullptr;
std::vector<std::intptr_t> order;

void RemoveSelf(void*, void* userData) {
    order.push_back(reinterpret_cast<std::intptr_t>(userData));
    JRemoveListener(notified, RemoveSelf, userData);
}

// Removes every pair, itself last (a window closing its own listeners).
void RemoveAll(void*, void* userData) {
    order.push_back(reinterpret_cast<std::intptr_t>(userData));
    // Each removal shrinks the count, so taking position 0 again and again empties the record.
    while (notified->listenerCount > 0)
        JRemoveListener(notified, notified->listeners[0].function, notified->listeners[0].userData);
}

TEST_F(Listeners, AListenerMayRemoveItselfWhileCalled) {
    notified = &record;
    order.clear();
    // The entries still to be called sit at lower positions, so a listener that removes itself
    // does not make the walk skip one.
    for (std::intptr_t i = 1; i <= 3; ++i) JAddListener(&record, RemoveSelf, W(i));
    JNotifyListeners(&record, nullptr);
    EXPECT_EQ(order, (std::vector<std::intptr_t>{3, 2, 1}));
    EXPECT_EQ(record.listenerCount, 0);
}

TEST_F(Listeners, ListenersRemovedBeforeTheirTurnAreNotCalled) {
    notified = &record;
    order.clear();
    for (std::intptr_t i = 1; i <= 3; ++i) JAddListener(&record, RemoveSelf, W(i));
    // Added last, it is called first and empties the record; the walk must then notice that
    // positions 2 to 0 no longer exist.
    JAddListener(&record, RemoveAll, W(4));
    JNotifyListeners(&record, nullptr);
    EXPECT_EQ(order, (std::vector<std::intptr_t>{4}));
    EXPECT_EQ(record.listenerCount, 0);
}

// Adds a listener while called (the array moves as it grows): the count is
// read once, so the newcomer waits for the next notification.
void AddAnother(void*, void* userData) {
    order.push_back(reinterpret_cast<std::intptr_t>(userData));
    for (int i = 0; i < 8; ++i) JAddListener(notified, RemoveSelf, W(10 + i));
}

TEST_F(Listeners, ListenersAddedWhileNotifyingWaitForTheNextNotification) {
    notified = &record;
    order.clear();
    JAddListener(&record, RemoveSelf, W(1));
    JAddListener(&record, AddAnother, W(2));
    JNotifyListeners(&record, nullptr);
    EXPECT_EQ(order, (std::vector<std::intptr_t>{2, 1}));
    // Two listeners plus eight newcomers, less the one that removed itself, make 9.
    EXPECT_EQ(record.listenerCount, 9);
    // Left in place, AddAnother would add eight more; without it the remaining listeners remove
    // themselves and empty the record.
    JRemoveListener(&record, AddAnother, W(2));
    order.clear();
    JNotifyListeners(&record, nullptr);
    EXPECT_EQ(order, (std::vector<std::intptr_t>{17, 16, 15, 14, 13, 12, 11, 10}));
    EXPECT_EQ(record.listenerCount, 0);
}

// Two functions have different addresses, which makes them handy unique keys; their bodies are
// never run.
void KeyA() {}
void KeyB() {}
const std::uintptr_t kA = reinterpret_cast<std::uintptr_t>(&KeyA);
const std::uintptr_t kB = reinterpret_cast<std::uintptr_t>(&KeyB);

TEST_F(Listeners, PropertyKeysAreUniqueAndTheLastSetIsLast) {
    JSetProperty(&record, kA, W(1));
    JSetProperty(&record, kB, W(2));
    // Setting kA again drops its old entry and appends the new one, leaving kB at position 0 and
    // kA at position 1.
    JSetProperty(&record, kA, W(3));
    ASSERT_EQ(record.propertyCount, 2);
    EXPECT_EQ(record.properties[1].key, kA);
    EXPECT_EQ(JProperty(&record, kA), W(3));
    EXPECT_TRUE(JHasProperty(&record, kB));
    EXPECT_EQ(JTakeProperty(&record, kB), W(2));
    EXPECT_FALSE(JHasProperty(&record, kB));
    EXPECT_EQ(JProperty(&record, kB), nullptr);
    // Taking removed the entry, so a second take finds nothing and gives null.
    EXPECT_EQ(JTakeProperty(&record, kB), nullptr);
    EXPECT_EQ(JTakeProperty(&record, kA), W(3));
    EXPECT_EQ(record.propertyCount, 0);
    EXPECT_EQ(record.properties, nullptr);
}

TEST_F(Listeners, ClearReleasesBothArrays) {
    char a[] = "a";
    JAddListener(&record, Hear, a);
    JSetProperty(&record, kA, W(1));
    // TearDown clears the record again, so clearing an already empty one must do no harm.
    JClearListeners(&record);
    EXPECT_EQ(record.listenerCount, 0);
    EXPECT_EQ(record.propertyCount, 0);
    EXPECT_EQ(record.listeners, nullptr);
    EXPECT_EQ(record.properties, nullptr);
    JNotifyListeners(&record, a);
    EXPECT_TRUE(calls.empty());
}

} // namespace
