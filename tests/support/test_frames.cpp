/*
 * Fills frames with xorshift noise and passes them to the GIF writer. The generator's state lives
 * on between frames and calls, so a later call continues the sequence.
 */
#include "tests/support/test_frames.h"

#include "gif/gif_writer.h"

namespace {

constexpr std::uint16_t kSide = 96;
constexpr std::uint16_t kDelay = 10;

// Must not be zero: xorshift would then yield only zeros.
std::uint32_t noise = 0x2545F491u;

std::uint8_t NextNoise() {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return static_cast<std::uint8_t>(noise >> 24);
}

// Kept for later calls, which write no header when the stream already has data.
GifScreenDefaults screen;

} // namespace

void AppendTestFrames(AnimationStream& stream, unsigned count) {
    if (Size(stream) == 0) {
        static std::uint8_t greys[3 * 256];
        for (int i = 0; i < 256; ++i) greys[3 * i] = greys[3 * i + 1] = greys[3 * i + 2] = static_cast<std::uint8_t>(i);
        screen = GifWriteScreen(stream, kSide, kSide, 0, 0, 8, greys);
    }
    static std::uint8_t pixels[kSide * kSide];
    for (unsigned frame = 0; frame < count; ++frame) {
        for (std::uint8_t& p : pixels) p = NextNoise();
        GifWriteGraphicControl(stream, 0, kDelay, 0);
        GifWriteFrameImage(stream, screen, 0, 0, kSide, kSide, PixelWindow{pixels, kSide, 0});
    }
}
