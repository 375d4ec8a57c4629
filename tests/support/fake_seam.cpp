/*
 * Backs the platform seam with one shared state that tests set and read. Heap requests pass a
 * countdown and then a byte cap before they reach the C heap, and heapBytes follows what is held.
 * The other callbacks answer from the same state or from string tables. Installing resets the
 * state, so blocks should be freed before the next install or heapBytes falls below the truth.
 */
#include "tests/support/fake_seam.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "resources/string_table.h"
#include "tests/support/test_strings.h"

namespace {

FakeSeam fake;

// With failAfter at 2, two requests pass and every later one is refused. Refused requests are
// counted too.
bool Grant() {
    ++fake.heapRequests;
    if (fake.failAfter < 0) return true;
    if (fake.failAfter == 0) return false;
    --fake.failAfter;
    return true;
}

long Held(void* block) { return block ? static_cast<long>(malloc_usable_size(block)) : 0; }

// Within the cap once `block` (null for none) is replaced by `bytes` more.
bool Fits(void* block, std::size_t bytes) {
    // The replaced block counts as given back: with 100 bytes held, 40 of them in the block, and a
    // cap of 120, a request for 60 fits.
    return fake.heapCap < 0 || fake.heapBytes - Held(block) + static_cast<long>(bytes) <= fake.heapCap;
}

void* Alloc(void*, std::size_t bytes) {
    if (!Grant() || !Fits(nullptr, bytes)) return nullptr;
    // A zero size asks for one byte, so null means failure alone.
    void* block = std::malloc(bytes ? bytes : 1);
    fake.heapBytes += Held(block);
    return block;
}
void* Realloc(void*, void* block, std::size_t bytes) {
    if (!Grant() || !Fits(block, bytes)) return nullptr;
    // Measured first, because the old pointer is invalid once realloc has moved the block.
    const long before = Held(block);
    void* moved = std::realloc(block, bytes ? bytes : 1);
    if (moved) fake.heapBytes += Held(moved) - before;
    return moved;
}
void Free(void*, void* block) {
    fake.heapBytes -= Held(block);
    std::free(block);
}
std::uint32_t Tick(void*) { return fake.tick; }

int LoadString(void*, unsigned id, char* buffer, int capacity) {
    if (capacity <= 0) return 0;
    const char* text = JBuiltinString(id);
    if (!text) text = TestString(id);
    if (!text) text = "";
    int n = static_cast<int>(std::strlen(text));
    // Cut to leave room for the terminator: capacity 4 turns "abcdef" into "abc" and returns 3.
    if (n > capacity - 1) n = capacity - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
    return n;
}

int Depth(void*) { return fake.depth; }

int Palette(void*, int first, int count, std::uint8_t* rgb) {
    int have = static_cast<int>(fake.palette.size() / 3);
    int n = 0;
    for (int i = first; i < first + count && i < have; ++i, ++n)
        std::memcpy(rgb + 3 * n, &fake.palette[3 * i], 3);
    return n;
}

bool Grab(void*, int x, int y, bool withCursor, JDibImage* image) {
    return fake.screen ? fake.screen(x, y, withCursor, image) : false;
}

[[noreturn]] void Exit(void*, int code) { std::exit(code); }

bool ReadSetting(void*, const char* name, char* buffer, int capacity) {
    if (capacity <= 0) return false;
    auto found = fake.settings.find(name);
    if (found == fake.settings.end()) {
        buffer[0] = 0;
        return false;
    }
    std::size_t n = std::min(found->second.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, found->second.data(), n);
    buffer[n] = 0;
    return true;
}

bool WriteSetting(void*, const char* name, const char* value) {
    fake.settings[name] = value;
    return true;
}

} // namespace

FakeSeam& Fake() { return fake; }

void InstallFakeSeam() {
    fake = FakeSeam{};
    JInstallPlatformSeam({nullptr, Alloc, Realloc, Free, Tick, LoadString, Depth, Palette, Grab, Exit, ReadSetting, WriteSetting});
}
