#include "tools/kintavo-encode/encode_seam.h"

#include <cstdlib>
#include <cstring>

#include "core/dib_image.h"
#include "core/platform_seam.h"
#include "resources/string_table.h"

namespace {

EncodeScreen& Screen(void* user) { return *static_cast<EncodeScreen*>(user); }

void* HeapAlloc(void*, std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void* HeapRealloc(void*, void* block, std::size_t bytes) { return std::realloc(block, bytes ? bytes : 1); }
void HeapFree(void*, void* block) { std::free(block); }

std::uint32_t Tick(void* user) { return Screen(user).tick; }

int LoadString(void*, unsigned id, char* buffer, int capacity) {
    if (capacity <= 0) return 0;
    const char* text = JBuiltinString(id);
    int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (length > capacity - 1) length = capacity - 1;
    std::memcpy(buffer, text ? text : "", static_cast<std::size_t>(length));
    buffer[length] = 0;
    return length;
}

int TrueColourDepth(void*) { return 32; }

int NoPalette(void*, int, int, std::uint8_t*) { return 0; }

// The frame rectangle at (x, y) of the image's size into the 24-bit image:
// blue, green, red, the picture's bottom line first.
bool GrabFrame(void* user, int x, int y, bool, JDibImage* image) {
    const EncodeScreen& screen = Screen(user);
    if (!image || image->bitsPerPixel != 24 || x < 0 || y < 0 || x + image->width > screen.width ||
        y + image->height > screen.height)
        return false;
    const std::size_t rowBytes = JDibRowBytes(*image);
    for (int row = 0; row < image->height; ++row) {
        const std::uint8_t* from = screen.rgb.data() + (std::size_t(y + row) * screen.width + x) * 3;
        std::uint8_t* to = image->pixels + std::size_t(image->height - 1 - row) * rowBytes;
        for (int i = 0; i < image->width; ++i, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return true;
}

[[noreturn]] void ExitProcess(void*, int code) { std::exit(code); }

} // namespace

void InstallEncodeSeam(EncodeScreen& screen) {
    JPlatformSeam seam{};
    seam.user = &screen;
    seam.heapAlloc = HeapAlloc;
    seam.heapRealloc = HeapRealloc;
    seam.heapFree = HeapFree;
    seam.tick = Tick;
    seam.loadString = LoadString;
    seam.displayDepth = TrueColourDepth;
    seam.systemPalette = NoPalette;
    seam.grabScreen = GrabFrame;
    seam.exitProcess = ExitProcess;
    JInstallPlatformSeam(seam);
}
