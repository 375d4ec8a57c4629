#include "capture/capture_internal.h"
#include "core/format.h"
#include "core/memory.h"
#include "core/strings.h"
#include "core/text.h"
#include "gif/gif_writer.h"

CaptureState captureState;

namespace {

// The frame-timing memory of the delays (previous frame, its delay bytes,
// the carried remainder) and of a frame taken back.
void ForgetFrameTiming() {
    captureState.firstFrameDone = false;
    captureState.lastFrameTick = 0;
    captureState.lastDelayOffset = 0;
    captureState.delayCarryMs = 0;
    captureState.referenceAhead = false;
}

void ChooseIndices(const std::uint8_t* table) {
    CaptureState& cs = captureState;
    cs.markerIndex = InfoOf(cs.mode).markerIndex;
    cs.borderIndex = 0;
    if (cs.mode == CaptureMode::OneBit) {
        // The darker of the two entries; the first on a tie.
        const int sum0 = table[0] + table[1] + table[2], sum1 = table[3] + table[4] + table[5];
        cs.borderIndex = sum1 < sum0 ? 1 : 0;
    }
    cs.transparentIndex = cs.markerIndex;
    if (IsReduced(cs.recordingSize)) {
        cs.transparentIndex = kReducedTransparent;
        cs.borderIndex = 0;
    }
}

// String 1024, "Created by %s%, using Kintavo v1.20.", with the user's name.
void WriteCreatorComment(AnimationStream& stream, const char* userName) {
    char* comment = JFormat(AppText(kTextCreatedBy), userName ? userName : "");
    GifWriteComment(stream, comment);
    JStrFree(comment);
}

void ReleaseFrames() {
    CaptureState& cs = captureState;
    JFree(cs.referenceFrame);
    JFree(cs.outputFrame);
    JFree(cs.grabRow);
    JFree(cs.shownFrame);
    cs.referenceFrame = cs.outputFrame = cs.grabRow = cs.shownFrame = nullptr;
}

} // namespace

void BeginAnimationCapture(AnimationStream& stream, const AnimationSource& source) {
    CaptureState& cs = captureState;
    cs.cursorOverlay = source.overlayCursor;
    // A size beyond the popup's entries records at the full size.
    cs.recordingSize = source.recordingSize < RecordingSize::Full ? source.recordingSize : RecordingSize::Full;
    // The previous frame's delay offset points into the old animation's
    // bytes; patching it would damage this one's header.
    ForgetFrameTiming();

    std::uint8_t table[768] = {};
    int bits = BuildColourTable(table, cs.recordingSize);

    const JRect& area = source.area;
    const SizeRatio ratio = RatioOf(cs.recordingSize);
    cs.origin = {area.left, area.top};
    cs.width = static_cast<std::int16_t>(area.right - area.left);
    cs.height = static_cast<std::int16_t>(area.bottom - area.top);
    if (cs.width < 0) cs.width = 0;
    if (cs.height < 0) cs.height = 0;
    cs.recordWidth = static_cast<std::int16_t>(cs.width * ratio.numerator / ratio.denominator);
    cs.recordHeight = static_cast<std::int16_t>(cs.height * ratio.numerator / ratio.denominator);

    ChooseIndices(table);

    JFreeDibImage(cs.grabImage);
    cs.grabImage = nullptr;
    if (int grabBits = InfoOf(cs.mode).grabBits) cs.grabImage = JNewDibImage(cs.width, cs.height, grabBits);

    ReleaseFrames();
    std::int32_t frameBytes = std::int32_t{cs.width} * cs.height;
    cs.referenceFrame = static_cast<std::uint8_t*>(JAlloc(frameBytes));
    cs.outputFrame = static_cast<std::uint8_t*>(JAlloc(frameBytes));
    cs.grabRow = static_cast<std::uint8_t*>(JAlloc(cs.width));
    cs.shownFrame = static_cast<std::uint8_t*>(JAlloc(std::int32_t{cs.recordWidth} * cs.recordHeight));
    ClearChangedRect();

    cs.gifScreen = GifWriteScreen(stream, static_cast<std::uint16_t>(cs.recordWidth),
                                  static_cast<std::uint16_t>(cs.recordHeight), 0, 0, static_cast<std::uint8_t>(bits), table);
    GifWriteLoop(stream, source.loop);
    WriteCreatorComment(stream, source.userName);
    animationMode = cs.mode;
}

void EndAnimationCapture() {
    ReleaseFrames();
    ForgetFrameTiming();
    animationMode = CaptureMode::NoMode;
}

void ClearChangedRect() {
    CaptureState& cs = captureState;
    cs.changedRect = {cs.origin.x, cs.origin.y, cs.origin.x, cs.origin.y, 0, 0};
}
