// Deterministic 8-bit index images for the encoder's tests and benchmark:
// noise, flat areas, gradients and screen-like text and UI, each held inside
// a larger buffer so the encoder reads a window with a row skip.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gif/pixel_window.h"

enum class ImageContent { Noise, Flat, Gradient, Screen };

struct TestImage {
    int width = 0;
    int height = 0;
    int rowSkip = 0;                   // bytes between the end of a row and the next row
    std::vector<std::uint8_t> buffer;  // rows of width + rowSkip bytes
    std::vector<std::uint8_t> pixels;  // the window's pixels, row by row, for comparison

    PixelWindow Window() const {
        return {buffer.data(), static_cast<std::uint16_t>(width), static_cast<std::int16_t>(rowSkip)};
    }
};

namespace test_images {

// xorshift32: the same pictures on every run and every machine.
struct Random {
    std::uint32_t state;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

// A desktop of a few colours: background, windows with title bars and
// borders, and lines of glyph-like 6 by 8 cells of text.
inline void DrawScreen(std::vector<std::uint8_t>& p, int w, int h, int colours, Random& random) {
    auto colour = [&](int c) { return static_cast<std::uint8_t>(c % colours); };
    auto fill = [&](int x0, int y0, int x1, int y1, std::uint8_t c) {
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) p[y * w + x] = c;
    };
    fill(0, 0, w, h, colour(3));
    const int windows = 1 + w * h / 120000;
    for (int i = 0; i < windows; ++i) {
        const int x0 = random.Below(w), y0 = random.Below(h);
        const int x1 = x0 + 20 + random.Below(std::max(1, w / 2)), y1 = y0 + 20 + random.Below(std::max(1, h / 2));
        fill(x0, y0, x1, y1, colour(0));                 // border
        fill(x0 + 1, y0 + 1, x1 - 1, y0 + 18, colour(5)); // title bar
        fill(x0 + 1, y0 + 18, x1 - 1, y1 - 1, colour(1)); // client area
        for (int ty = y0 + 22; ty + 8 < y1 - 2; ty += 11) {
            int tx = x0 + 4;
            while (tx + 6 < x1 - 4) {
                const int word = 2 + random.Below(8);
                for (int k = 0; k < word && tx + 6 < x1 - 4; ++k, tx += 6) {
                    const std::uint32_t glyph = random.Next();
                    for (int gy = 0; gy < 8; ++gy)
                        for (int gx = 0; gx < 5; ++gx)
                            if (glyph >> ((gy * 5 + gx) % 32) & 1 && ty + gy < h && tx + gx < w)
                                p[(ty + gy) * w + tx + gx] = colour(2);
                }
                tx += 6;
            }
        }
    }
}

inline std::vector<std::uint8_t> Content(ImageContent content, int w, int h, int bits, std::uint32_t seed) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h);
    const int colours = 1 << bits;
    Random random{seed | 1};
    switch (content) {
    case ImageContent::Noise:
        for (auto& v : p) v = static_cast<std::uint8_t>(random.Next() >> 8) & (colours - 1);
        break;
    case ImageContent::Flat:
        std::fill(p.begin(), p.end(), static_cast<std::uint8_t>(random.Below(colours)));
        for (int i = 0; i < w * h / 5000; ++i) p[random.Below(w * h)] = static_cast<std::uint8_t>(random.Below(colours));
        break;
    case ImageContent::Gradient:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p[y * w + x] = static_cast<std::uint8_t>((x + y) * colours / std::max(1, w + h - 1));
        break;
    case ImageContent::Screen:
        DrawScreen(p, w, h, colours, random);
        break;
    }
    return p;
}

// 2^bits red, green, blue triples, a different colour for every index, so a
// decoder's colours tell the indices apart.
inline std::vector<std::uint8_t> DistinctPalette(int bits) {
    std::vector<std::uint8_t> table;
    for (int i = 0; i < 1 << bits; ++i)
        table.insert(table.end(), {static_cast<std::uint8_t>(i), 0x80, static_cast<std::uint8_t>(255 - i)});
    return table;
}

} // namespace test_images

// An image of `content` inside a buffer whose rows carry `rowSkip` more
// bytes, filled with `padding` so a read outside the window shows.
inline TestImage MakeTestImage(ImageContent content, int width, int height, int bits, int rowSkip,
                               std::uint32_t seed, std::uint8_t padding = 0xA5) {
    TestImage image;
    image.width = width;
    image.height = height;
    image.rowSkip = rowSkip;
    image.pixels = test_images::Content(content, width, height, bits, seed);
    const int stride = width + rowSkip;
    image.buffer.assign(static_cast<std::size_t>(stride) * height, padding);
    for (int y = 0; y < height; ++y)
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    image.buffer.begin() + static_cast<std::ptrdiff_t>(y) * stride);
    return image;
}
