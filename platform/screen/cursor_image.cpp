/*
 * Turns a cursor into two arrays and blends them into frames. JMakeCursorImage has the system draw
 * the shape on black and on white in a memory bitmap; comparing the two gives, for each colour
 * channel, what is added and how much of the background stays. JLayCursorImage then needs only
 * integer arithmetic on the frame's bytes. The image owns both arrays, so a plain copy of it would
 * share them.
 */
#include "platform/screen/cursor_image.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"

namespace {

// A 32-bit top-down DIB section of `width` by `height`, its bits in `bits`.
HBITMAP NewSection(HDC dc, int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top line first in memory, the order the image arrays use.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Draws the cursor onto a background of `fill` in the section `bits`.
bool DrawOnto(HDC dc, HCURSOR cursor, std::uint32_t* bits, int width, int height, std::uint32_t fill) {
    std::fill_n(bits, std::size_t(width) * height, fill);
    const bool drawn = DrawIconEx(dc, 0, 0, cursor, 0, 0, 0, nullptr, DI_NORMAL) != 0;
    // GDI may batch its drawing; the flush finishes it before the bits are read directly.
    GdiFlush();
    return drawn;
}

} // namespace

bool JCursorShapeOf(HCURSOR cursor, POINT& hotSpot, SIZE& size) {
    // The information's bitmaps are ours to release.
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return false;
    hotSpot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    BITMAP mask{};
    const bool sized = info.hbmMask && GetObjectA(info.hbmMask, sizeof mask, &mask);
    // A monochrome cursor stacks two masks in one bitmap, so a 32 by 64 mask means a 32 by 32
    // cursor.
    if (sized) size = {mask.bmWidth, info.hbmColor ? mask.bmHeight : mask.bmHeight / 2};
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return sized;
}

void JFreeCursorImage(JCursorImage& image) {
    JFree(image.onBlack);
    JFree(image.kept);
    image = JCursorImage{};
}

bool JMakeCursorImage(HCURSOR cursor, JCursorImage& image) {
    // This releases the old arrays, so the caller must pass an image that is empty or was filled
    // here.
    JFreeCursorImage(image);
    POINT hotSpot;
    SIZE size{0, 0};
    if (!cursor || !JCursorShapeOf(cursor, hotSpot, size)) return false;
    const int width = size.cx, height = size.cy;
    // At 1024 by 1024 the larger array takes 6,291,456 bytes, well within the 32-bit size the
    // allocator takes.
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024) return false;
    const std::size_t pixels = std::size_t(width) * height;
    image.onBlack = static_cast<std::uint8_t*>(JTryAlloc(static_cast<std::int32_t>(3 * pixels)));
    image.kept = static_cast<std::int16_t*>(JTryAlloc(static_cast<std::int32_t>(3 * pixels * sizeof(std::int16_t))));
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = dc ? NewSection(dc, width, height, &bits) : nullptr;
    HGDIOBJ first = section ? SelectObject(dc, section) : nullptr;
    // Failures above are gathered here, so that all paths share the cleanup below.
    bool made = image.onBlack && image.kept && first;
    if (made) {
        auto* words = static_cast<std::uint32_t*>(bits);
        made = DrawOnto(dc, cursor, words, width, height, 0x000000);
        // The black pass is copied out now because the white pass overwrites the same section.
        for (std::size_t p = 0; made && p < pixels; ++p)
            for (int k = 0; k < 3; ++k) image.onBlack[3 * p + k] = static_cast<std::uint8_t>(words[p] >> (8 * k));
        made = made && DrawOnto(dc, cursor, words, width, height, 0xFFFFFF);
        // White less black: an opaque 200 gives 200 - 200 = 0, a transparent pixel 255 - 0 = 255,
        // an inverting one 0 - 255 = -255.
        for (std::size_t p = 0; made && p < pixels; ++p)
            for (int k = 0; k < 3; ++k)
                image.kept[3 * p + k] = static_cast<std::int16_t>(int((words[p] >> (8 * k)) & 0xFF) - image.onBlack[3 * p + k]);
    }
    // A bitmap must be out of the context before it can be deleted.
    if (first) SelectObject(dc, first);
    if (section) DeleteObject(section);
    if (dc) DeleteDC(dc);
    if (!made) {
        JFreeCursorImage(image);
        return false;
    }
    image.width = width;
    image.height = height;
    return true;
}

void JLayCursorImage(const JCursorImage& image, JDibImage& frame, int x, int y) {
    if (frame.bitsPerPixel != 24 || !image.onBlack) return;
    // With width 32 on a frame 100 wide, x = -5 draws columns 5 to 31 and x = 90 draws columns 0
    // to 9. A shape wholly outside leaves an empty range.
    const int left = std::max(0, -x), right = std::min(image.width, frame.width - x);
    const int top = std::max(0, -y), bottom = std::min(image.height, frame.height - y);
    const std::uint32_t rowBytes = JDibRowBytes(frame);
    for (int row = top; row < bottom; ++row) {
        // The frame's row 0 in memory is its bottom line.
        std::uint8_t* to = frame.pixels + std::size_t(frame.height - 1 - (y + row)) * rowBytes + 3 * std::size_t(x + left);
        const std::size_t from = 3 * (std::size_t(row) * image.width + left);
        const std::uint8_t* add = image.onBlack + from;
        const std::int16_t* kept = image.kept + from;
        for (int i = 0; i < 3 * (right - left); ++i) {
            // kept is 0..255 of the screen, or below zero where it inverts:
            // -255 keeps 255 less the screen.
            const int screen = to[i] * kept[i];
            // Adding 127 rounds to the nearest, on the magnitude so that both signs round alike.
            // An inverting pixel over 100 has add 255 and kept -255: 25627 / 255 is 100, and 255 -
            // 100 gives 155.
            const int value = add[i] + (screen >= 0 ? (screen + 127) / 255 : -((-screen + 127) / 255));
            to[i] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        }
    }
}
