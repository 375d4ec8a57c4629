// The platform seam of the pipeline benchmarks, natively and under Wine: the
// C library's heap, no strings, a true-colour display, and the clock and
// screen read of the frames a benchmark plays (`Frames::tick`, `grab`).
#pragma once

#include <cstdlib>

#include "core/dib_image.h"
#include "core/platform_seam.h"

template <class Frames>
void InstallFramesSeam(Frames& frames, bool (*grab)(void* user, int x, int y, bool cursor, JDibImage* image)) {
    JPlatformSeam seam{};
    seam.user = &frames;
    seam.heapAlloc = [](void*, std::size_t n) { return std::malloc(n ? n : 1); };
    seam.heapRealloc = [](void*, void* b, std::size_t n) { return std::realloc(b, n ? n : 1); };
    seam.heapFree = [](void*, void* b) { std::free(b); };
    seam.tick = [](void* user) { return static_cast<Frames*>(user)->tick; };
    seam.loadString = [](void*, unsigned, char* buffer, int capacity) {
        if (capacity > 0) buffer[0] = 0;
        return 0;
    };
    seam.displayDepth = [](void*) { return 32; };
    seam.systemPalette = [](void*, int, int, std::uint8_t*) { return 0; };
    seam.grabScreen = grab;
    seam.exitProcess = [](void*, int code) { std::exit(code); };
    JInstallPlatformSeam(seam);
}
