// A growable list of (function, user data) pairs for the framework's global
// listener lists.
#pragma once

#include "core/memory.h"

template <class Function>
struct JPairList {
    struct Pair {
        Function function;
        void* userData;
    };
    Pair* pairs = nullptr;
    int count = 0;

    void Add(Function function, void* userData) {
        pairs = static_cast<Pair*>(JRealloc(pairs, (count + 1) * static_cast<int>(sizeof(Pair))));
        pairs[count++] = {function, userData};
    }

    // Removes the last pair matching both.
    void Remove(Function function, void* userData) {
        for (int i = count - 1; i >= 0; --i) {
            if (pairs[i].function != function || pairs[i].userData != userData) continue;
            for (int j = i + 1; j < count; ++j) pairs[j - 1] = pairs[j];
            --count;
            return;
        }
    }
};
