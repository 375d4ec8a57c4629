/*
 * Puts a time check before the seam's allocate and resize calls: requests go on to the saved seam
 * until the allowed time has passed, then get null.
 */
#include "platform/test_heap_limit.h"

#include <windows.h>

#include <cstdlib>

#include "core/platform_seam.h"

namespace {

JPlatformSeam platform{};
DWORD start = 0;
DWORD allowedMs = 0;

// The unsigned difference stays right when the tick count wraps to 0; a limit of 0 fails from the
// start.
bool Exhausted() { return GetTickCount() - start >= allowedMs; }

void* Allocate(void*, std::size_t bytes) {
    return Exhausted() ? nullptr : platform.heapAlloc(platform.user, bytes);
}

void* Resize(void*, void* block, std::size_t bytes) {
    return Exhausted() ? nullptr : platform.heapRealloc(platform.user, block, bytes);
}

} // namespace

void JApplyTestHeapLimit() {
    char value[16] = {};
    DWORD length = GetEnvironmentVariableA("KINTAVO_TEST_HEAP_FAILS_AFTER_MS", value, sizeof value);
    if (length == 0 || length >= sizeof value) return;
    // Copied before the install below, since wrappers forwarding to the limited seam would call
    // themselves without end.
    platform = JSeam();
    start = GetTickCount();
    allowedMs = static_cast<DWORD>(std::strtoul(value, nullptr, 10));
    JPlatformSeam limited = platform;
    limited.heapAlloc = Allocate;
    limited.heapRealloc = Resize;
    JInstallPlatformSeam(limited);
}
