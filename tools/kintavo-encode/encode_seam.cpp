/*
 * Supplies the platform functions that the capture pipeline calls, with a command-line tool behind
 * them instead of a display. Each gets the installed EncodeScreen as its user pointer, and the
 * tick and the grab read the current frame's state from it. That state therefore has to be set
 * before a frame is captured.
 */
#include "tools/kintavo-encode/encode_seam.h"

#include <cstdlib>
#include <cstring>

#include "core/dib_image.h"
#include "core/platform_seam.h"
#include "resources/string_table.h"
#include "tools/kintavo-encode/frame_source.h"

namespace {

EncodeScreen& Screen(void* user) { return *static_cast<EncodeScreen*>(user); }

// A request for 0 bytes becomes 1, so a null result means failure and a realloc to 0 cannot free
// the block.
void* HeapAlloc(void*, std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void* HeapRealloc(void*, void* block, std::size_t bytes) { return std::realloc(block, bytes ? bytes : 1); }
void HeapFree(void*, void* block) { std::free(block); }

std::uint32_t Tick(void* user) { return Screen(user).tick; }

// Cuts the text to fit and always ends it with a zero: with a capacity of 5, a text of 9
// characters gives 4 and the zero. An unknown id gives the empty string, and a capacity of 0 or
// less writes nothing.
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

// The frame rectangle at (x, y) of the image's size, read from the input
// straight into the 24-bit image's rows: the picture's bottom line first.
bool GrabFrame(void* user, int x, int y, bool, JDibImage* image) {
    EncodeScreen& screen = Screen(user);
    // The rectangle has to lie wholly inside the frame and the frame's pixels must still be
    // unread. These refusals leave the problem text alone; a failed read can fill it in.
    if (!image || image->bitsPerPixel != 24 || !screen.source || !screen.source->pixelsPending || x < 0 || y < 0 ||
        x + image->width > screen.width || y + image->height > screen.height)
        return false;
    // Signed, because the row step is negated below.
    const auto rowBytes = static_cast<std::ptrdiff_t>(JDibRowBytes(*image));
    // Starts at the last stored row and steps backwards. With 3 rows of 12 bytes, the picture's
    // top line goes to offset 24, the next to 12 and the last to 0.
    const FrameRows rows{image->pixels + (image->height - 1) * rowBytes, -rowBytes, x, y, image->width, image->height};
    return ReadFramePixels(*screen.source, rows, screen.problem);
}

[[noreturn]] void ExitProcess(void*, int code) { std::exit(code); }

} // namespace

void InstallEncodeSeam(EncodeScreen& screen) {
    // The braces zero every member, so an operation not assigned below is null.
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
