#include "platform/screen/screen_grab.h"

#include <windows.h>

#include <cstring>

#include "platform/graphics/dib_rows.h"
#include "platform/screen/cursor_overlay.h"
#include "platform/screen/screen_context.h"

namespace {

// The offscreen the screen is copied into, made once per area size and
// depth so that a recording allocates nothing per frame. Measured under
// Wine, a display-compatible bitmap read with GetDIBits costs the same as a
// DIB section, and it serves every depth, palette indices included.
struct GrabSurface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ firstBitmap = nullptr; // what the fresh context held
    int width = 0, height = 0;
    HPALETTE palette = nullptr; // the system palette's copy, for 8-bit reads
    PALETTEENTRY entries[256]{};
};

GrabSurface surface;

void ReleaseSurface() {
    if (surface.dc) {
        if (surface.firstBitmap) SelectObject(surface.dc, surface.firstBitmap);
        DeleteDC(surface.dc);
    }
    if (surface.bitmap) DeleteObject(surface.bitmap);
    if (surface.palette) DeleteObject(surface.palette);
    surface = GrabSurface{};
}

bool MakeSurface(HDC screen, int width, int height) {
    ReleaseSurface();
    surface.dc = CreateCompatibleDC(screen);
    surface.bitmap = CreateCompatibleBitmap(screen, width, height);
    if (!surface.dc || !surface.bitmap) {
        ReleaseSurface();
        return false;
    }
    surface.width = width;
    surface.height = height;
    return true;
}

// Keeps the palette copy equal to the system palette, so that the values an
// 8-bit read gives are the system palette's indices at the time of the grab.
bool FollowSystemPalette(HDC screen) {
    PALETTEENTRY now[256]{};
    if (GetSystemPaletteEntries(screen, 0, 256, now) != 256) return false;
    for (PALETTEENTRY& entry : now) entry.peFlags = 0;
    if (surface.palette && std::memcmp(now, surface.entries, sizeof now) == 0) return true;
    std::memcpy(surface.entries, now, sizeof now);
    if (surface.palette) return SetPaletteEntries(surface.palette, 0, 256, surface.entries) == 256;
    struct {
        WORD version, count;
        PALETTEENTRY entries[256];
    } logical{0x300, 256, {}};
    std::memcpy(logical.entries, surface.entries, sizeof surface.entries);
    surface.palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical));
    return surface.palette != nullptr;
}

// Copies the screen from (x, y) into the offscreen, with the cursor drawn
// by the system when asked, and reads it into `image`.
bool CopyAndRead(HDC screen, int x, int y, bool drawCursor, JDibImage& image) {
    HGDIOBJ previous = SelectObject(surface.dc, surface.bitmap);
    if (!surface.firstBitmap) surface.firstBitmap = previous;
    bool copied = BitBlt(surface.dc, 0, 0, image.width, image.height, screen, x, y, SRCCOPY) != 0;
    if (copied && drawCursor) JDrawCursorOverlay(surface.dc, x, y, image.width, image.height);
    // A bitmap cannot be read while a context holds it.
    SelectObject(surface.dc, surface.firstBitmap);
    if (!copied) return false;
    const JDibSource source{surface.bitmap, surface.width, surface.height, surface.palette};
    return JReadDibRows(image, 0, source, 0, image.height);
}

} // namespace

bool JGrabScreen(int x, int y, bool withCursor, JDibImage& image) {
    if (image.width <= 0 || image.height <= 0 || !image.pixels) return false;
    JScreenContext screen;
    if (!screen.get()) return false;
    if (surface.width != image.width || surface.height != image.height || !surface.dc) {
        if (!MakeSurface(screen.get(), image.width, image.height)) return false;
    }
    if (image.bitsPerPixel == 8 && !FollowSystemPalette(screen.get())) return false;
    // A 24-bit frame gets the cursor laid on after the read, without the
    // system's drawing; the palette depths, and a shape that has no image,
    // get it drawn before.
    const bool lay = withCursor && image.bitsPerPixel == 24;
    if (!CopyAndRead(screen.get(), x, y, withCursor && !lay, image)) return false;
    if (lay && !JLayCursorOverlay(image, x, y)) return CopyAndRead(screen.get(), x, y, true, image);
    return true;
}

void JReleaseScreenGrab() {
    ReleaseSurface();
    JForgetCursorShape();
}
