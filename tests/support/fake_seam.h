// A platform seam that tests drive: a settable tick, a heap that fails on
// demand, the built-in string table, a synthetic screen and depth.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/platform_seam.h"

struct FakeSeam {
    std::uint32_t tick = 0;
    // Number of heap requests (alloc or realloc) still granted before they
    // start failing; negative means never fail.
    long failAfter = -1;
    long heapRequests = 0;
    // Bytes the heap may hold at once (blocks given back make room again);
    // negative means no cap. heapBytes is what it holds now.
    long heapCap = -1;
    long heapBytes = 0;
    int depth = 32;
    std::vector<std::uint8_t> palette; // rgb triples for systemPalette
    // Fills the grab image; returns false to simulate a read that did nothing.
    std::function<bool(int x, int y, bool withCursor, JDibImage* image)> screen;
    // The current user's settings store.
    std::map<std::string, std::string> settings;
};

// The fake in force: installed by the test main before every test and reset
// to defaults between tests.
FakeSeam& Fake();

// Installs a fresh FakeSeam as the platform seam.
void InstallFakeSeam();
