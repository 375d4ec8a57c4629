/*
 * Builds and releases images whose rows are padded to whole 32-bit words. JNewDibImage settles the
 * row size and checks the total before it allocates, so a refused request leaves nothing to
 * release. rowUnits changes meaning with the depth; JDibRowBytes turns it into bytes.
 */
#include "core/dib_image.h"

#include <cstring>

#include "core/memory.h"

std::uint32_t JDibRowBytes(const JDibImage& image) {
    return image.bitsPerPixel == 1 ? 4u * image.rowUnits : image.rowUnits;
}

JDibImage* JNewDibImage(std::int16_t width, std::int16_t height, int bitsPerPixel) {
    if (width < 0 || height < 0) return nullptr;
    std::uint32_t rowUnits;
    switch (bitsPerPixel) {
    // Width 33 gives (33 + 31) / 32 = 2 words, 8 bytes a row.
    case 1: rowUnits = (width + 31u) / 32u; break;
    case 8: rowUnits = (width + 3u) & ~3u; break;
    case 24: rowUnits = (3u * width + 3u) & ~3u; break;
    default: return nullptr;
    }
    // Row units are 16-bit: a 24-bit row of more than 21844 pixels (65532
    // bytes; 21845 round up to 65536) has no layout.
    if (rowUnits > 0xFFFF) return nullptr;
    std::uint64_t rowBytes = bitsPerPixel == 1 ? 4u * rowUnits : rowUnits;
    std::uint64_t bytes = rowBytes * static_cast<std::uint32_t>(height);
    // JAlloc takes a signed 32-bit size, so the 64-bit product is checked before the cast.
    if (bytes > 0x7FFFFFFF) return nullptr;

    auto* image = static_cast<JDibImage*>(JAlloc(sizeof(JDibImage)));
    image->width = width;
    image->height = height;
    image->rowUnits = static_cast<std::uint16_t>(rowUnits);
    image->bitsPerPixel = static_cast<std::uint8_t>(bitsPerPixel);
    image->pixels = static_cast<std::uint8_t*>(JAlloc(static_cast<std::int32_t>(bytes)));
    std::memset(image->pixels, 0, bytes);
    return image;
}

void JFreeDibImage(JDibImage* image) {
    if (!image) return;
    JFree(image->pixels);
    JFree(image);
}
