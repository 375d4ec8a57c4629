// The platform seam on Windows: the process heap, GetTickCount, the module's
// string resources. The screen services land with the screen grab.
#include <windows.h>

#include "core/platform_seam.h"

namespace {

// A request for 0 bytes becomes 1, so it still yields a block of its own.
void* HeapAllocate(void*, std::size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1); }
void* HeapResize(void*, void* block, std::size_t bytes) {
    // HeapReAlloc needs an existing block, so a null one becomes a new allocation.
    if (!block) return HeapAllocate(nullptr, bytes);
    // On failure the result is null and the old block stays valid, still the caller's to release.
    return HeapReAlloc(GetProcessHeap(), 0, block, bytes ? bytes : 1);
}
void HeapRelease(void*, void* block) {
    if (block) HeapFree(GetProcessHeap(), 0, block);
}
// The tick wraps to 0 after about 49.7 days; unsigned differences stay right across the wrap.
std::uint32_t Tick(void*) { return GetTickCount(); }
int LoadText(void*, unsigned id, char* buffer, int capacity) {
    // Without room for one character, not even the terminator below could be written.
    if (capacity <= 0) return 0;
    int n = LoadStringA(GetModuleHandleA(nullptr), id, buffer, capacity);
    if (n <= 0) buffer[0] = 0;
    return n > 0 ? n : 0;
}
int NoDepth(void*) { return 0; }
int NoPalette(void*, int, int, std::uint8_t*) { return 0; }
bool NoScreen(void*, int, int, bool, JDibImage*) { return false; }
[[noreturn]] void Exit(void*, int code) { ExitProcess(static_cast<UINT>(code)); }

} // namespace

void JInstallWindowsSeam() {
    JInstallPlatformSeam({nullptr, HeapAllocate, HeapResize, HeapRelease, Tick, LoadText, NoDepth, NoPalette,
                          NoScreen, Exit});
}
