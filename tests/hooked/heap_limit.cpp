#include "tests/hooked/heap_limit.h"

#include <windows.h>

#include <cstdlib>

#include "core/platform_seam.h"

namespace {

JPlatformSeam platform{};
DWORD start = 0;
DWORD allowedMs = 0;
bool timed = false;
// The cap: bytes the heap may hold beyond what it held at start; blocks
// given back make room again. The first refusal lowers the cap to what the
// heap holds then, as a heap with no room left: from there on only blocks
// given back (the manager's reserve among them) make room.
bool capped = false;
long long capBytes = 0;
long long heldBytes = 0;

long long SizeOf(void* block) {
    return block ? static_cast<long long>(HeapSize(GetProcessHeap(), 0, block)) : 0;
}

bool Refused(void* replaced, std::size_t bytes) {
    if (timed && GetTickCount() - start >= allowedMs) return true;
    if (!capped || heldBytes - SizeOf(replaced) + static_cast<long long>(bytes) <= capBytes) return false;
    if (heldBytes < capBytes) capBytes = heldBytes;
    return true;
}

void* Allocate(void*, std::size_t bytes) {
    if (Refused(nullptr, bytes)) return nullptr;
    void* block = platform.heapAlloc(platform.user, bytes);
    heldBytes += SizeOf(block);
    return block;
}

void* Resize(void*, void* block, std::size_t bytes) {
    if (Refused(block, bytes)) return nullptr;
    const long long before = SizeOf(block);
    void* moved = platform.heapRealloc(platform.user, block, bytes);
    if (moved) heldBytes += SizeOf(moved) - before;
    return moved;
}

void Release(void*, void* block) {
    heldBytes -= SizeOf(block);
    platform.heapFree(platform.user, block);
}

// The variable's number, or false without one.
bool Setting(const char* name, unsigned long& number) {
    char value[16] = {};
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    if (length == 0 || length >= sizeof value) return false;
    number = std::strtoul(value, nullptr, 10);
    return true;
}

} // namespace

void ApplyTestHeapLimit() {
    unsigned long ms = 0, bytes = 0;
    timed = Setting("KINTAVO_TEST_HEAP_FAILS_AFTER_MS", ms);
    capped = Setting("KINTAVO_TEST_HEAP_CAP_BYTES", bytes);
    if (!timed && !capped) return;
    platform = JSeam();
    start = GetTickCount();
    allowedMs = static_cast<DWORD>(ms);
    capBytes = static_cast<long long>(bytes);
    heldBytes = 0;
    JPlatformSeam limited = platform;
    limited.heapAlloc = Allocate;
    limited.heapRealloc = Resize;
    limited.heapFree = Release;
    JInstallPlatformSeam(limited);
}
