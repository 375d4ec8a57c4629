// A listener list and a property table, kept side by side in the record
// that owns them (every view and window; the screen listeners). Each array
// holds exactly as many pairs as its count says: one resize per change.
#pragma once

#include <cstdint>

// Called with the notified subject and the pair's user data.
using JListenerFunction = void (*)(void* subject, void* userData);

struct JListenerPair {
    JListenerFunction function;
    void* userData;
};

// Keys are any word; the framework uses addresses of its own functions, so
// the keys of different modules never collide.
struct JPropertyPair {
    std::uintptr_t key;
    void* value;
};

struct JListeners {
    std::uint16_t listenerCount;
    JListenerPair* listeners;
    std::uint16_t propertyCount;
    JPropertyPair* properties;
};

// Appends the pair; the same pair may be added twice.
void JAddListener(JListeners* list, JListenerFunction function, void* userData);

// Removes the last pair equal in both words; nothing when there is none.
void JRemoveListener(JListeners* list, JListenerFunction function, void* userData);

// Calls every function with `subject`, last added first. A listener may
// remove itself, or one added after it, while it is called.
void JNotifyListeners(JListeners* list, void* subject);

// Replaces the key's pair (the most recently set key is last).
void JSetProperty(JListeners* table, std::uintptr_t key, void* value);

// The key's value, or null.
void* JProperty(const JListeners* table, std::uintptr_t key);
bool JHasProperty(const JListeners* table, std::uintptr_t key);

// Removes the key's pair and returns its value; null when absent.
void* JTakeProperty(JListeners* table, std::uintptr_t key);

// Releases both arrays and sets both counts to 0.
void JClearListeners(JListeners* record);
