/*
 * Maintains two exact-size arrays of pairs, one for listeners and one for keyed properties,
 * through the shared Append and RemoveAt. An empty array must be a null pointer with count 0,
 * because Append hands the pointer to JRealloc; a new record therefore has to start zeroed.
 * Lookups run from the last pair to the first. Only the arrays are owned here: user data and
 * property values are never freed.
 */
#include "core/listeners.h"

#include <cstring>

#include "core/array.h"
#include "core/memory.h"

namespace {

// Each array holds exactly `count` pairs: grown or shrunk by one per change,
// released at 0.
template <class Pair>
void Append(std::uint16_t* count, Pair** pairs, Pair pair) {
    *pairs = static_cast<Pair*>(JRealloc(*pairs, static_cast<std::int32_t>(sizeof(Pair) * (*count + 1u))));
    (*pairs)[(*count)++] = pair;
}

template <class Pair>
void RemoveAt(std::uint16_t* count, Pair** pairs, std::uint16_t index) {
    // Closes the gap: removing index 0 of 3 moves two pairs down, removing the last moves none.
    // The count must still be the old one here.
    std::memmove(*pairs + index, *pairs + index + 1, sizeof(Pair) * (*count - index - 1u));
    if (--*count == 0) {
        JFree(*pairs);
        *pairs = nullptr;
    } else {
        *pairs = static_cast<Pair*>(JRealloc(*pairs, static_cast<std::int32_t>(sizeof(Pair) * *count)));
    }
}

std::uint16_t PropertyIndex(const JListeners* table, std::uintptr_t key) {
    // The test precedes the decrement, so the body sees count - 1 down to 0 and an empty table is
    // skipped.
    for (std::uint16_t i = table->propertyCount; i-- > 0;)
        if (table->properties[i].key == key) return i;
    return JNotFound;
}

} // namespace

void JAddListener(JListeners* list, JListenerFunction function, void* userData) {
    Append(&list->listenerCount, &list->listeners, JListenerPair{function, userData});
}

void JRemoveListener(JListeners* list, JListenerFunction function, void* userData) {
    for (std::uint16_t i = list->listenerCount; i-- > 0;) {
        if (list->listeners[i].function == function && list->listeners[i].userData == userData) {
            RemoveAt(&list->listenerCount, &list->listeners, i);
            return;
        }
    }
}

void JNotifyListeners(JListeners* list, void* subject) {
    for (std::uint16_t i = list->listenerCount; i-- > 0;) {
        // A listener may have removed others before it; never read past the
        // pairs that are left.
        if (i >= list->listenerCount) continue;
        // Copied out because the called function may add or remove listeners, which can move or
        // free the array.
        JListenerPair pair = list->listeners[i];
        pair.function(subject, pair.userData);
    }
}

void JSetProperty(JListeners* table, std::uintptr_t key, void* value) {
    std::uint16_t i = PropertyIndex(table, key);
    // Removing first keeps at most one pair per key. The old value is dropped unfreed; a caller
    // that owns it takes it with JTakeProperty beforehand.
    if (i != JNotFound) RemoveAt(&table->propertyCount, &table->properties, i);
    Append(&table->propertyCount, &table->properties, JPropertyPair{key, value});
}

void* JProperty(const JListeners* table, std::uintptr_t key) {
    std::uint16_t i = PropertyIndex(table, key);
    // A stored null looks the same as a missing key; JHasProperty tells them apart.
    return i == JNotFound ? nullptr : table->properties[i].value;
}

bool JHasProperty(const JListeners* table, std::uintptr_t key) { return PropertyIndex(table, key) != JNotFound; }

void* JTakeProperty(JListeners* table, std::uintptr_t key) {
    std::uint16_t i = PropertyIndex(table, key);
    if (i == JNotFound) return nullptr;
    // Read before RemoveAt, which overwrites the slot or frees the array.
    void* value = table->properties[i].value;
    RemoveAt(&table->propertyCount, &table->properties, i);
    return value;
}

void JClearListeners(JListeners* record) {
    if (record->listenerCount != 0) JFree(record->listeners);
    if (record->propertyCount != 0) JFree(record->properties);
    record->listenerCount = 0;
    record->listeners = nullptr;
    record->propertyCount = 0;
    record->properties = nullptr;
}
