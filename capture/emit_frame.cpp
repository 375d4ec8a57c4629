// A frame's hand-over to the GIF writer: its control block, with the delay
// carried into the previous frame's block, and the changed rectangle's image.
#include <algorithm>

#include "capture/capture_internal.h"
#include "core/platform_seam.h"
#include "gif/animation_stream.h"
#include "gif/frame_palette.h"
#include "gif/gif_writer.h"

namespace {

constexpr std::int64_t kMaxDelay = 0xFFFF;

// A delay rounded with the remainder the earlier delays left out, so that
// their sum stays the elapsed time rounded to the nearest hundredth.
struct CarriedDelay {
    std::uint16_t hundredths;
    std::int32_t carryMs; // what this delay leaves out, -5 to 4 ms
};

// `ms` more after `carryMs`, in the control block's 16 bits: a longer pause
// is held at the largest delay rather than wrapped to a short one, and what
// is cut off that way is not carried into the next frames.
CarriedDelay CarryDelay(std::int32_t carryMs, std::uint32_t ms) {
    const std::int64_t total = std::int64_t{carryMs} + ms;
    const std::int64_t hundredths = (total + 5) / 10; // total >= -5
    return {static_cast<std::uint16_t>(std::min(hundredths, kMaxDelay)),
            static_cast<std::int32_t>(total - 10 * hundredths)};
}

void PutDelay(AnimationStream& stream, StreamSize offset, std::uint16_t delay) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(delay & 0xFF), static_cast<std::uint8_t>(delay >> 8)};
    PatchAt(stream, offset, bytes, 2);
}

} // namespace

FrameResult EmitFrame(AnimationStream& stream, const FrameOptions& options, bool transparency, bool grabbed) {
    CaptureState& cs = captureState;
    const std::uint32_t now = JSeam().tick(JSeam().user);
    const bool timing = options.recordTiming;
    std::uint32_t delayMs = 0;
    if (timing) delayMs = grabbed ? options.framePeriodMs : cs.firstFrameDone ? now - cs.lastFrameTick : 0;
    // The time since the previous frame is how long that frame was shown;
    // this one shows for a frame period until the next frame says otherwise.
    const CarriedDelay previous = cs.firstFrameDone ? CarryDelay(cs.delayCarryMs, delayMs) : CarriedDelay{0, 0};
    const std::uint16_t provisional = timing ? CarryDelay(previous.carryMs, options.framePeriodMs).hundredths : 0;

    const StreamSize start = Size(stream);
    const StreamSize delayOffset =
        GifWriteGraphicControl(stream, transparency ? 1 : 0, provisional, cs.transparentIndex);
    const ChangedRect& rect = cs.changedRect;
    const int left = rect.left - cs.origin.x, top = rect.top - cs.origin.y;
    const PixelWindow window{cs.outputFrame + std::size_t(top) * cs.width + left, static_cast<std::uint16_t>(rect.width),
                             static_cast<std::int16_t>(cs.width - rect.width)};
    const std::uint8_t* localTable = cs.localTableBits ? cs.palette->table : nullptr;
    GifWriteImage(stream, cs.gifScreen, static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                  static_cast<std::uint16_t>(rect.width), static_cast<std::uint16_t>(rect.height),
                  cs.gifScreen.interlace, localTable != nullptr, cs.localTableBits, localTable, window);
    if (AppendRefused(stream)) {
        // Taken back whole: the file never ends inside a frame, and the
        // previous frame keeps its delay until a frame follows it.
        const bool noMemory = RefusalOf(stream) == StreamRefusal::NoMemory;
        TruncateTo(stream, start);
        cs.referenceAhead = true;
        return noMemory ? FrameResult::MemoryFull : FrameResult::StreamFull;
    }

    if (cs.firstFrameDone) PutDelay(stream, cs.lastDelayOffset, previous.hundredths);
    cs.delayCarryMs = previous.carryMs;
    cs.lastFrameTick = now;
    cs.firstFrameDone = true;
    cs.lastDelayOffset = delayOffset;
    cs.referenceAhead = false;
    return FrameResult::Added;
}
