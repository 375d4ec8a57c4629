// The grab: the capture area read through the seam into grabImage, and its
// rows decoded to one value per pixel by the mode's layout.
#include <bit>
#include <cstring>
#include <utility>

#include "capture/capture_internal.h"
#include "core/platform_seam.h"

bool GrabCaptureArea() {
    const CaptureState& cs = captureState;
    JDibImage* image = cs.grabImage;
    if (!image || image->width != cs.width || image->height != cs.height) return false;
    return JSeam().grabScreen(JSeam().user, cs.origin.x, cs.origin.y, cs.cursorOverlay, image);
}

void DecodeGrabRow(int y, std::uint8_t* out) {
    const CaptureState& cs = captureState;
    const JDibImage& image = *cs.grabImage;
    // Row 0 in memory is the bottom line of the picture.
    const std::uint8_t* row = image.pixels + std::size_t(image.height - 1 - y) * JDibRowBytes(image);
    const int width = cs.width;
    switch (cs.mode) {
    case CaptureMode::OneBit:
        for (int x = 0; x < width; ++x) out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        break;
    case CaptureMode::FourBit:
        for (int x = 0; x < width; ++x) out[x] = row[x] & 15;
        break;
    case CaptureMode::EightBit: std::memcpy(out, row, width); break;
    case CaptureMode::TrueColour:
        for (int x = 0; x < width; ++x, row += 3) out[x] = CubeIndexOfBgr(row);
        break;
    case CaptureMode::TwoBit: // never grabbed: GrabCaptureArea fails without an image
    case CaptureMode::NoMode: break;
    }
}

void DecodeGrabColours(int y, JColourValue* out) {
    const CaptureState& cs = captureState;
    const int width = cs.width;
    if (cs.mode != CaptureMode::TrueColour) { // a palette display's indices, to their colours
        DecodeGrabRow(y, cs.grabRow);
        for (int x = 0; x < width; ++x) out[x] = cs.nativeColours[cs.grabRow[x]];
        return;
    }
    const JDibImage& image = *cs.grabImage;
    const std::uint8_t* bgr = image.pixels + std::size_t(image.height - 1 - y) * JDibRowBytes(image);
    // Blue, green, red loaded as one little-endian word are 0xRRGGBB and a
    // byte of the next pixel; the last pixel is read bytewise, as its word
    // may end past the buffer.
    static_assert(std::endian::native == std::endian::little, "the first byte is the low one");
    int x = 0;
    for (; x + 1 < width; ++x, bgr += 3) {
        JColourValue word;
        std::memcpy(&word, bgr, sizeof word);
        out[x] = word & 0xFFFFFF;
    }
    if (x < width) out[x] = (JColourValue{bgr[2]} << 16) | (JColourValue{bgr[1]} << 8) | bgr[0];
}

void KeepGrabBefore() {
    CaptureState& cs = captureState;
    if (cs.previousGrab) std::swap(cs.grabImage, cs.previousGrab);
}
