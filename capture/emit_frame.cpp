// A frame's hand-over to the GIF writer: its control block, with the delay
// carried into the previous frame's block, and the changed rectangle's image.
#include <algorithm>

#include "capture/capture_internal.h"
#include "core/platform_seam.h"
#include "gif/animation_stream.h"
#include "gif/gif_writer.h"

namespace {

// Hundredths of a second for the control block's 16 bits: a longer pause is
// held at the largest delay rather than wrapped to a short one.
std::uint16_t DelayHundredths(std::uint32_t ms) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(ms / 10, 0xFFFF)); }

} // namespace

void EmitFrame(AnimationStream& stream, const FrameOptions& options, bool transparency, bool grabbed) {
    CaptureState& cs = captureState;
    const std::uint32_t now = JSeam().tick(JSeam().user);
    const bool timing = options.recordTiming != 0;
    std::uint32_t delayMs = 0;
    if (timing) delayMs = grabbed ? options.framePeriodMs : cs.firstFrameDone ? now - cs.lastFrameTick : 0;
    // The time since the previous frame is how long that frame was shown.
    if (cs.firstFrameDone) {
        const std::uint16_t delay = DelayHundredths(delayMs);
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(delay & 0xFF), static_cast<std::uint8_t>(delay >> 8)};
        PatchAt(stream, cs.lastDelayOffset, bytes, 2);
    }
    cs.lastFrameTick = now;
    cs.firstFrameDone = true;

    const std::uint16_t provisional = timing ? DelayHundredths(options.framePeriodMs) : 0;
    cs.lastDelayOffset = GifWriteGraphicControl(stream, transparency ? 1 : 0, provisional, cs.transparentIndex);

    const ChangedRect& rect = cs.changedRect;
    const int left = rect.left - cs.origin.x, top = rect.top - cs.origin.y;
    const PixelWindow window{cs.outputFrame + std::size_t(top) * cs.width + left, static_cast<std::uint16_t>(rect.width),
                             static_cast<std::int16_t>(cs.width - rect.width)};
    GifWriteFrameImage(stream, cs.gifScreen, static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                       static_cast<std::uint16_t>(rect.width), static_cast<std::uint16_t>(rect.height), window);
}
