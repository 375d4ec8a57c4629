/*
 * Turns a sequence of PPM frames into GIF data by posing each one as the screen that the capture
 * pipeline grabs. Each pass of the loop reads a frame's header, points the screen at the source,
 * sets its clock and runs one capture step, which pulls the pixels through that screen. The first
 * frame also fixes the capture area and starts the recording. Every failure ends the run at once
 * with a message, leaving in the stream whatever was already recorded.
 */
#include "tools/kintavo-encode/encode_frames.h"

#include <cstdint>

#include "app/user_name.h"
#include "capture/capture.h"
#include "gif/animation_stream.h"
#include "gif/lzw_encoder.h"
#include "tools/kintavo-encode/encode_seam.h"

namespace {

// Any percentage other than 25 or 44 gives full size, so the options must be validated before they
// get here.
RecordingSize SizeChoice(int percent) {
    return percent == 25 ? RecordingSize::Quarter : percent == 44 ? RecordingSize::FourNinths : RecordingSize::Full;
}

FrameOptions FrameOptionsOf(const EncodeOptions& options) {
    // Whole milliseconds, rounded down: 30 fps gives 33. The screen's tick multiplies before it
    // divides, so this loss does not add up there: index 3 is at 100 ms, not 99. fps must not be
    // zero.
    return {options.transparency, options.timing, options.border, options.explorer,
            static_cast<std::uint16_t>(1000 / options.fps)};
}

// The capture area for frames of the given size: the whole frame, trimmed by
// the recorder's area rule when the reduced size needs whole blocks (the
// frame is the screen, so the area cannot grow).
bool AreaForFrame(int width, int height, RecordingSize size, JRect& area) {
    std::int16_t left = 0, top = 0;
    auto right = static_cast<std::int16_t>(width), bottom = static_cast<std::int16_t>(height);
    const auto denominator = static_cast<std::int16_t>(RatioOf(size).denominator);
    if (denominator > 1) {
        FitAreaToRatio(left, right, 0, static_cast<std::int16_t>(width), denominator);
        FitAreaToRatio(top, bottom, 0, static_cast<std::int16_t>(height), denominator);
    }
    // Trimming can leave nothing of a very small frame; `area` is then left untouched.
    if (right <= left || bottom <= top) return false;
    area = JRectFromLTRB(left, top, right, bottom);
    return true;
}

} // namespace

EncodeResult EncodeFrames(FrameSource& source, const EncodeOptions& options, EncodeScreen& screen,
                          AnimationStream& stream, std::string& message) {
    // Must come before UserName() is read into the animation below.
    if (options.userGiven) SetUserName(options.user.c_str());
    // A PPM frame has no cursor.
    AnimationSource animation{{}, SizeChoice(options.sizePercent), false, options.loop, UserName(),
                              options.exactColours ? ColourMode::Exact : ColourMode::Cube};
    const FrameOptions frameOptions = FrameOptionsOf(options);
    InitCaptureTables();
    LzwAllocate();
    if (CheckRecordingDepth() != DepthState::Allowed) {
        message = "the capture pipeline refuses a true-colour display";
        return EncodeResult::BadInput;
    }
    long framesWritten = 0;
    for (;;) {
        FrameRead read = ReadNextFrame(source, message);
        // An input without frames comes back as Bad, so Encoded means at least one frame was
        // added.
        if (read == FrameRead::End) return EncodeResult::Encoded;
        if (read == FrameRead::Bad) return EncodeResult::BadInput;
        long index = source.frameCount - 1; // from 0
        screen.width = source.size.width;
        screen.height = source.size.height;
        screen.source = &source;
        // Frame i was taken i * 1000 / fps ms after the first.
        screen.tick = static_cast<std::uint32_t>(static_cast<std::uint64_t>(index) * 1000 / options.fps);
        if (index == 0) {
            // Done once, because ReadNextFrame rejects any later frame whose size differs from the
            // first.
            if (!AreaForFrame(screen.width, screen.height, animation.recordingSize, animation.area)) {
                message = FrameLabel(source) + ": " + std::to_string(screen.width) + "x" +
                          std::to_string(screen.height) + " is too small for " + std::to_string(options.sizePercent) +
                          "% (at least 2x2 at 25%, 3x3 at 44%)";
                return EncodeResult::BadInput;
            }
            BeginAnimationCapture(stream, animation);
            if (!captureState.grabImage) {
                message = FrameLabel(source) + ": " + std::to_string(screen.width) + "x" +
                          std::to_string(screen.height) + " is too large for a true-colour grab (rows of at most 21844 pixels, 2 GB)";
                return EncodeResult::BadInput;
            }
        }
        const FrameResult result = CaptureFrame(stream, frameOptions, framesWritten == 0, false);
        // Looked at before the result, so that unreadable pixels are reported as such and not as a
        // full stream or a frame not taken.
        if (!screen.problem.empty()) {
            message = screen.problem;
            return EncodeResult::BadInput;
        }
        // A refusal of the header shows as the stream's own.
        const bool noMemory = result == FrameResult::MemoryFull || RefusalOf(stream) == StreamRefusal::NoMemory;
        if (noMemory || result == FrameResult::StreamFull || AppendRefused(stream)) {
            message = FrameLabel(source) + (noMemory ? ": out of memory: the GIF cannot grow past " +
                                                           std::to_string(Size(stream)) + " bytes"
                                                     : ": the GIF would grow past " + std::to_string(Capacity(stream)) +
                                                           " bytes, the most kintavo-encode can hold");
            return EncodeResult::StreamFull;
        }
        // Only the first frame has to be added. A later one that is not added, without a refusal
        // above, is passed over and the loop goes on.
        if (result == FrameResult::Added) {
            ++framesWritten;
        } else if (framesWritten == 0) {
            message = FrameLabel(source) + ": the capture pipeline took no frame";
            return EncodeResult::BadInput;
        }
    }
}
