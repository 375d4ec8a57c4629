#include "tools/kintavo-encode/encode_frames.h"

#include <cstdint>

#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "app/user_name.h"
#include "capture/capture.h"
#include "gif/lzw_encoder.h"
#include "tools/kintavo-encode/encode_seam.h"

namespace {

std::uint16_t SizeChoice(int percent) { return percent == 25 ? 0 : percent == 44 ? 1 : 2; }

void ApplyOptions(const EncodeOptions& options) {
    ResetRecorderOptions();
    recorderOptions.interframeTransparency = options.transparency;
    recorderOptions.recordTiming = options.timing;
    recorderOptions.loop = options.loop;
    recorderOptions.overlayBorder = options.border;
    recorderOptions.overlayCursor = 0; // a PPM frame has no cursor
    recorderOptions.explorerCompatible = options.explorer;
    recorderOptions.framePeriodMs = static_cast<std::uint16_t>(1000 / options.fps);
    recorderOptions.recordingSize = SizeChoice(options.sizePercent);
    if (options.userGiven) SetUserName(options.user.c_str());
}

// The capture area for frames of the given size: the whole frame, trimmed by
// the recorder's area rule when the reduced size needs whole blocks (the
// frame is the screen, so the area cannot grow).
bool SetAreaForFrame(int width, int height, std::uint16_t sizeChoice) {
    std::int16_t left = 0, top = 0;
    auto right = static_cast<std::int16_t>(width), bottom = static_cast<std::int16_t>(height);
    std::int16_t denominator = static_cast<std::int16_t>(kSizeDenominator[sizeChoice]);
    if (denominator > 1) {
        FitAreaToRatio(left, right, 0, static_cast<std::int16_t>(width), denominator);
        FitAreaToRatio(top, bottom, 0, static_cast<std::int16_t>(height), denominator);
    }
    if (right <= left || bottom <= top) return false;
    SetCaptureArea(JRect{top, left, bottom, right});
    return true;
}

} // namespace

bool EncodeFrames(FrameSource& source, const EncodeOptions& options, EncodeScreen& screen,
                  AnimationStream& stream, std::string& message) {
    ApplyOptions(options);
    InitCaptureTables();
    LzwAllocate();
    if (CheckRecordingDepth() != 0 || !recordingAllowed) {
        message = "the capture pipeline refuses a true-colour display";
        return false;
    }
    long framesWritten = 0;
    for (;;) {
        FrameRead read = ReadNextFrame(source, message);
        if (read == FrameRead::End) return true;
        if (read == FrameRead::Bad) return false;
        long index = source.frameCount - 1; // from 0
        screen.width = source.size.width;
        screen.height = source.size.height;
        screen.rgb = FramePixels(source);
        // Frame i was taken i * 1000 / fps ms after the first.
        screen.tick = static_cast<std::uint32_t>(static_cast<std::uint64_t>(index) * 1000 / options.fps);
        if (index == 0) {
            if (!SetAreaForFrame(screen.width, screen.height, recorderOptions.recordingSize)) {
                message = FrameLabel(source) + ": " + std::to_string(screen.width) + "x" +
                          std::to_string(screen.height) + " is too small for " + std::to_string(options.sizePercent) +
                          "% (at least 2x2 at 25%, 3x3 at 44%)";
                return false;
            }
            BeginAnimationCapture(stream);
            animationMode = captureState.mode;
            if (!captureState.grabImage) {
                message = FrameLabel(source) + ": " + std::to_string(screen.width) + "x" +
                          std::to_string(screen.height) + " is too large for a true-colour grab (rows of at most 21845 pixels, 2 GB)";
                return false;
            }
        }
        if (CaptureFrame(stream, framesWritten == 0, false)) {
            ++framesWritten;
        } else if (framesWritten == 0) {
            message = FrameLabel(source) + ": the capture pipeline took no frame";
            return false;
        }
    }
}
