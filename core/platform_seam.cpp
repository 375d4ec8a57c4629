/*
 * Holds the one table of platform services, which starts with C library and do-nothing defaults
 * and is replaced whole on install.
 */
#include "core/platform_seam.h"

#include <cstdlib>

namespace {

// A request for 0 bytes asks for 1, since malloc(0) may return null, which callers would read as
// failure.
void* HostAlloc(void*, std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void* HostRealloc(void*, void* block, std::size_t bytes) { return std::realloc(block, bytes ? bytes : 1); }
void HostFree(void*, void* block) { std::free(block); }
std::uint32_t NoTick(void*) { return 0; }
int NoString(void*, unsigned, char* buffer, int capacity) {
    if (capacity > 0) buffer[0] = 0;
    return 0;
}
int NoDepth(void*) { return 0; }
int NoPalette(void*, int, int, std::uint8_t*) { return 0; }
bool NoScreen(void*, int, int, bool, JDibImage*) { return false; }
[[noreturn]] void HostExit(void*, int code) { std::exit(code); }

// The two settings functions are left out and so stay null.
JPlatformSeam installed = {nullptr, HostAlloc, HostRealloc, HostFree, NoTick, NoString,
                           NoDepth,  NoPalette, NoScreen,   HostExit};

} // namespace

void JInstallPlatformSeam(const JPlatformSeam& seam) { installed = seam; }

const JPlatformSeam& JSeam() { return installed; }
