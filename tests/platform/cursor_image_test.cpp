// A cursor laid on a 24-bit frame from its image looks as the system draws
// it there: the standard shapes (alpha edges, masks, the inverting I-beam)
// on black, white, a gradient and coloured noise, whole and clipped.
#include "platform/screen/cursor_image.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kSize = 64;

// A background of kind `kind` in a 24-bit bottom-up frame's bytes.
std::vector<std::uint8_t> Background(int kind) {
    std::vector<std::uint8_t> bytes(3 * kSize * kSize);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const int pixel = int(i / 3);
        switch (kind) {
        case 0: bytes[i] = 0; break;
        case 1: bytes[i] = 255; break;
        case 2: bytes[i] = static_cast<std::uint8_t>(4 * (pixel % kSize) + i % 3 * 20); break;
        default: bytes[i] = static_cast<std::uint8_t>(seed >> 16); break;
        }
    }
    return bytes;
}

// What the system draws: the cursor drawn by DrawIconEx at (x, y) onto the
// background in a 24-bit section of the frame's layout.
std::vector<std::uint8_t> DrawnBySystem(HCURSOR cursor, const std::vector<std::uint8_t>& background, int x, int y) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = kSize; // bottom-up, as the frame
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ first = SelectObject(dc, section);
    std::memcpy(bits, background.data(), background.size());
    DrawIconEx(dc, x, y, cursor, 0, 0, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::vector<std::uint8_t> drawn(static_cast<std::uint8_t*>(bits), static_cast<std::uint8_t*>(bits) + background.size());
    SelectObject(dc, first);
    DeleteObject(section);
    DeleteDC(dc);
    return drawn;
}

TEST(CursorImage, LaysEachStandardShapeAsTheSystemDrawsIt) {
    const LPCSTR shapes[] = {IDC_ARROW, IDC_IBEAM, IDC_HAND, IDC_CROSS, IDC_SIZEALL, IDC_WAIT, IDC_NO};
    const POINT places[] = {{10, 12}, {-9, 5}, {kSize - 20, kSize - 7}};
    for (LPCSTR shape : shapes) {
        HCURSOR cursor = LoadCursorA(nullptr, shape);
        ASSERT_NE(cursor, nullptr);
        JCursorImage image;
        ASSERT_TRUE(JMakeCursorImage(cursor, image));
        EXPECT_GT(image.width, 0);
        for (int kind = 0; kind < 4; ++kind)
            for (POINT at : places) {
                const std::vector<std::uint8_t> background = Background(kind);
                std::vector<std::uint8_t> laid = background;
                JDibImage frame{kSize, kSize, 3 * kSize, laid.data(), 24};
                JLayCursorImage(image, frame, at.x, at.y);
                const std::vector<std::uint8_t> drawn = DrawnBySystem(cursor, background, at.x, at.y);
                int worst = 0, changed = 0;
                for (std::size_t i = 0; i < laid.size(); ++i) {
                    worst = std::max(worst, std::abs(int(laid[i]) - int(drawn[i])));
                    changed += drawn[i] != background[i];
                }
                EXPECT_LE(worst, 1) << "shape " << reinterpret_cast<UINT_PTR>(shape) << " on background " << kind
                                    << " at (" << at.x << ", " << at.y << ")";
                // Whole inside, on noise, every shape shows.
                if (kind == 3 && at.x == places[0].x) {
                    EXPECT_GT(changed, 0) << "the system drew nothing: the comparison proves nothing";
                }
            }
        JFreeCursorImage(image);
        EXPECT_EQ(image.onBlack, nullptr);
    }
}

} // namespace
