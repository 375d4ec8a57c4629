// Offscreen bitmaps, resource bitmaps and the display's colour description.
#include "platform/graphics/bitmaps.h"

#include <windows.h>

#include <array>

#include "core/memory.h"
#include "platform/graphics/copy_bits.h"
#include "platform/graphics/display_metrics.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/port_internal.h"

namespace {

// Holds every bitmap made by Wrap until JFreeBitmap takes it out; null until the first one is made
// and again after JFreeAllBitmaps.
JList* bitmaps = nullptr;

constexpr std::array<JColour, 2> kTwoColours = {JColour{0, 0, 0}, JColour{65535, 65535, 65535}};

// Multiplying an 8-bit level by 257 spreads it over 16 bits: 255 * 257 is 65535, so full stays
// full, and 128 becomes 32896.
constexpr std::uint16_t kFull = 65535, kHalf = 128 * 257, kLight = 192 * 257;
// The sixteen colours of a 4-bit display, in its own order.
constexpr std::array<JColour, 16> kSixteenColours = {{
    {0, 0, 0}, {kHalf, 0, 0}, {0, kHalf, 0}, {kHalf, kHalf, 0},
    {0, 0, kHalf}, {kHalf, 0, kHalf}, {0, kHalf, kHalf}, {kLight, kLight, kLight},
    {kHalf, kHalf, kHalf}, {kFull, 0, 0}, {0, kFull, 0}, {kFull, kFull, 0},
    {0, 0, kFull}, {kFull, 0, kFull}, {0, kFull, kFull}, {kFull, kFull, kFull},
}};

constexpr int kPixelsPerMetre = 2500;

JDisplayColours description{};
JColour* displayColours = nullptr; // owned by the description
// Cleared by JFreeAllBitmaps together with the colours, so that the next query describes the
// display afresh instead of using a freed list.
bool described = false;

std::int16_t DisplayDepth() {
    // A depth of 0 is taken to mean that the metrics have not been read yet.
    if (JTheDisplayMetrics().depth == 0) JUpdateDisplayMetrics();
    return JTheDisplayMetrics().depth;
}

// Up to 256 colours of the display found through the nearest-colour query
// over an 8×8×8 cube, red slowest.
std::int16_t CubeColours(HDC display, JColour* out, int wanted) {
    std::int16_t found = 0;
    // Dividing by 7 makes the eight steps reach both ends: 0, 36, 72, 109, 145, 182, 218, 255.
    // Neighbouring cube points often share a nearest colour, so only new ones are kept; the loops
    // end early once `wanted` colours are found, which also keeps writes inside `out`.
    for (int r = 0; r < 8 && found < wanted; ++r)
        for (int g = 0; g < 8 && found < wanted; ++g)
            for (int b = 0; b < 8 && found < wanted; ++b) {
                COLORREF nearest = GetNearestColor(display, RGB(r * 255 / 7, g * 255 / 7, b * 255 / 7));
                JColour colour = JColourFromRgb(nearest);
                bool known = false;
                for (std::int16_t i = 0; i < found && !known; ++i) known = out[i] == colour;
                if (!known) out[found++] = colour;
            }
    return found;
}

void Describe() {
    described = true;
    std::int16_t depth = DisplayDepth();
    description = {depth > 15, depth, {0, nullptr}};
    // A direct display leaves the list empty and allocates nothing.
    if (description.direct) return;
    HDC display = JContexts().display;
    if (depth == 4 && !JPaletteDisplay()) {
        description.list = {16, kSixteenColours.data()};
        return;
    }
    // Room for the most either branch below can store: the palette size is cut to 256 and the cube
    // search is never asked for more.
    displayColours = static_cast<JColour*>(JAlloc(256 * sizeof(JColour)));
    std::int16_t count = 0;
    if (JPaletteDisplay()) {
        PALETTEENTRY entries[256];
        int size = GetDeviceCaps(display, SIZEPALETTE);
        if (size > 256) size = 256;
        // The count returned is what was really read; a failed call gives 0 and so an empty list.
        count = static_cast<std::int16_t>(GetSystemPaletteEntries(display, 0, static_cast<UINT>(size), entries));
        for (std::int16_t i = 0; i < count; ++i)
            displayColours[i] = {JComponentFrom8(entries[i].peRed), JComponentFrom8(entries[i].peGreen),
                                 JComponentFrom8(entries[i].peBlue)};
    } else {
        int wanted = GetDeviceCaps(display, NUMCOLORS);
        // NUMCOLORS is -1 on devices of more than 8 bits per pixel; that, 0, and anything from 256
        // up all ask for 256.
        count = CubeColours(display, displayColours, wanted > 0 && wanted < 256 ? wanted : 256);
    }
    description.list = {count, displayColours};
}

// Takes over `handle`, which JFreeBitmap later deletes. A null handle gives null, so callers pass
// the result of a create call straight in without checking it.
JBitmap* Wrap(HBITMAP handle, std::int16_t width, std::int16_t height, bool colour, std::int16_t depth,
              std::int16_t colourCount) {
    if (!handle) return nullptr;
    if (!bitmaps) bitmaps = JNewList();
    auto* bitmap = static_cast<JBitmap*>(JAlloc(sizeof(JBitmap)));
    *bitmap = JBitmap{};
    bitmap->kind = static_cast<std::int16_t>(JPortKind::Bitmap);
    bitmap->colour = colour ? 1 : 0;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->depth = depth;
    bitmap->handle = handle;
    bitmap->colourCount = colourCount;
    // 8 bits give 256. From 15 bits up the field is 0, since 1 << 15 is 32768, one more than a
    // signed 16-bit value holds.
    bitmap->depthPower = static_cast<std::int16_t>(depth < 15 ? 1 << depth : 0);
    bitmap->node = JListAppendNode(bitmaps, bitmap);
    return bitmap;
}

// A device bitmap from a description of the display's depth and colours.
HBITMAP IndexedDeviceBitmap(int width, int height, const JDisplayColours& d) {
    // Laid out like a BITMAPINFO but with a full table of 256 colours, where the system's own type
    // declares room for one; hence the cast in the call below.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(d.depth);
    info.header.biCompression = BI_RGB;
    info.header.biXPelsPerMeter = kPixelsPerMetre;
    info.header.biYPelsPerMeter = kPixelsPerMetre;
    info.header.biClrUsed = static_cast<DWORD>(d.list.count);
    for (std::int16_t i = 0; i < d.list.count && i < 256; ++i) {
        const JColour& c = d.list.colours[i];
        // RGBQUAD stores blue first, then green and red, with a reserved byte that must be 0.
        info.colours[i] = {JComponentTo8(c.blue), JComponentTo8(c.green), JComponentTo8(c.red), 0};
    }
    // Without CBM_INIT and with no bits given, the pixels are left undefined, so a new bitmap must
    // be drawn on before it is read.
    return CreateDIBitmap(JContexts().display, &info.header, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                          DIB_RGB_COLORS);
}

// The size comes from the bitmap itself, but the depth recorded is the display's. The colour count
// is 0 because no colour list went into making it.
JBitmap* WrapResource(HBITMAP handle) {
    if (!handle) return nullptr;
    BITMAP shape{};
    GetObjectA(handle, sizeof shape, &shape);
    return Wrap(handle, static_cast<std::int16_t>(shape.bmWidth), static_cast<std::int16_t>(shape.bmHeight), true,
                DisplayDepth(), 0);
}

// The loaded bitmap copied into a new one-bit bitmap in the default state;
// the port current before is current again afterwards.
JBitmap* ToOneBit(JBitmap* loaded) {
    // Consumes `loaded`: it is freed whether or not the one-bit bitmap could be made, so the
    // caller must not use it afterwards.
    if (!loaded) return nullptr;
    JBitmap* oneBit = JNewOneBitBitmap(loaded->width, loaded->height);
    if (oneBit) {
        JPortSave save;
        JSavePort(&save);
        JMakeBitmapPortCurrent(oneBit);
        // The copy must not depend on whatever drawing state was in force before, so the default
        // one is selected after the port changes and before the copy.
        JSelectState(JStates().defaultState);
        JRect bounds = JBitmapBounds(loaded);
        JCopyBits(loaded, bounds, bounds, JTransferMode::Copy);
        JRestorePortSave(&save);
    }
    JFreeBitmap(loaded);
    return oneBit;
}

} // namespace

JColourList JTwoColourList() { return {2, kTwoColours.data()}; }

// The reference stays valid, but the colours it lists are freed by JFreeAllBitmaps; do not keep
// the colour pointer beyond that.
const JDisplayColours& JDisplayColourDescription() {
    if (!described) Describe();
    return description;
}

JBitmap* JNewBitmap(std::int16_t width, std::int16_t height, bool colour) {
    // The platform would hand out a 1×1 stock bitmap for an empty size.
    if (width <= 0 || height <= 0) return nullptr;
    if (!colour) return Wrap(CreateBitmap(width, height, 1, 1, nullptr), width, height, false, 1, 2);
    const JDisplayColours& d = JDisplayColourDescription();
    // The display's context is used here because a fresh memory context holds a one-bit stock
    // bitmap, and a bitmap compatible with that would be one-bit too.
    HBITMAP handle = d.direct ? CreateCompatibleBitmap(JContexts().display, width, height)
                              : IndexedDeviceBitmap(width, height, d);
    return Wrap(handle, width, height, true, d.depth, d.list.count);
}

JBitmap* JNewOneBitBitmap(std::int16_t width, std::int16_t height) { return JNewBitmap(width, height, false); }

void JFreeBitmap(JBitmap* bitmap) {
    if (!bitmap) return;
    // GDI does not delete a bitmap that is still selected into a context, so the port has to leave
    // it first. If the bitmap is still current after the switch to the desktop, the port is
    // released altogether.
    if (JCurrentPort() == bitmap) JMakeDesktopPortCurrent();
    if (JCurrentPort() == bitmap) JReleasePort();
    DeleteObject(bitmap->handle);
    // The node goes before the memory does, or the list would keep a pointer to a freed bitmap.
    if (bitmaps && bitmap->node) JListRemoveNode(bitmaps, bitmap->node);
    JFree(bitmap);
}

JBitmap* JLoadBitmap(int number) {
    return WrapResource(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(number)));
}

JBitmap* JLoadIconBitmap(int number) { return JLoadBitmap(number + 4000); }

JBitmap* JLoadOneBitBitmap(int number) { return ToOneBit(JLoadBitmap(number)); }

JBitmap* JLoadOneBitIconBitmap(int number) { return JLoadOneBitBitmap(number + 2000); }

JBitmap* JLoadOneBitPictureBitmap(int number) { return JLoadOneBitBitmap(number + 6000); }

JRect JBitmapBounds(const JBitmap* bitmap) {
    if (!bitmap) return {0, 0, 0, 0};
    return {0, 0, bitmap->height, bitmap->width};
}

void JFreeAllBitmaps() {
    // Each JFreeBitmap removes its own node, so the first entry changes every time round and the
    // loop ends when the list is empty. The list can be disposed of only after that.
    if (!bitmaps) return;
    while (auto* bitmap = static_cast<JBitmap*>(JListFirst(bitmaps))) JFreeBitmap(bitmap);
    JDisposeList(bitmaps);
    bitmaps = nullptr;
    JFree(displayColours);
    displayColours = nullptr;
    described = false;
}
