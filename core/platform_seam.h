// The one seam between the portable code and the platform.
// The platform layer installs the Windows services at framework start; native
// tests and tools install their own (a settable tick, a heap that fails on
// demand, the built-in string table, a synthetic screen).
#pragma once

#include <cstddef>
#include <cstdint>

struct JDibImage;

struct JPlatformSeam {
    void* user; // handed back unchanged to every function below

    // Process heap. Both return null when the request cannot be met.
    void* (*heapAlloc)(void* user, std::size_t bytes);
    void* (*heapRealloc)(void* user, void* block, std::size_t bytes);
    void (*heapFree)(void* user, void* block);

    // Milliseconds since some fixed start, 32-bit and wrapping.
    std::uint32_t (*tick)(void* user);

    // String resource `id` copied into `buffer` (at most capacity - 1 bytes,
    // always zero-terminated when capacity > 0). Returns the length copied;
    // a missing resource reads as empty (0).
    int (*loadString)(void* user, unsigned id, char* buffer, int capacity);

    // Display depth in bits per pixel as the capture modes count it
    // (planes times bits; 16 colours count as 4, two colours as 1).
    int (*displayDepth)(void* user);

    // Entries first..first+count-1 of the display's system palette as
    // red, green, blue triples. Returns the number of entries read.
    int (*systemPalette)(void* user, int first, int count, std::uint8_t* rgb);

    // Copies the screen rectangle at (x, y) of the image's size into `image`
    // at the image's own depth, with the cursor drawn in when `withCursor`.
    // Returns false, leaving the image as it was, when it cannot read.
    bool (*grabScreen)(void* user, int x, int y, bool withCursor, JDibImage* image);

    // Ends the process with `code`; never returns.
    [[noreturn]] void (*exitProcess)(void* user, int code);

    // The current user's setting `name` copied into `buffer` (always
    // zero-terminated when capacity > 0). Returns false when it is not
    // stored or cannot be read. Null: no settings store.
    bool (*readSetting)(void* user, const char* name, char* buffer, int capacity) = nullptr;

    // Stores `value` as the current user's setting `name`; false when it
    // could not be written. Null: no settings store.
    bool (*writeSetting)(void* user, const char* name, const char* value) = nullptr;
};

// Installs `seam` (copied). Until the first call the C heap, a tick of 0,
// no strings, depth 0 and no screen are in force.
void JInstallPlatformSeam(const JPlatformSeam& seam);

// The seam in force.
const JPlatformSeam& JSeam();
