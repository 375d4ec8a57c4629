#include <cstring>

#include "capture/capture_internal.h"
#include "core/format.h"
#include "core/memory.h"
#include "core/strings.h"
#include "core/text.h"
#include "gif/frame_palette.h"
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
    if (cs.exact) {
        cs.transparentIndex = kExactTransparent;
    } else if (IsReduced(cs.recordingSize)) {
        cs.transparentIndex = kReducedTransparent;
        cs.borderIndex = 0;
    }
}

// Text::CreatedBy, "Created by %s%, using Kintavo v1.20.", with the user's name.
void WriteCreatorComment(AnimationStream& stream, const char* userName) {
    char* comment = JFormat(AppText(Text::CreatedBy), userName ? userName : "");
    GifWriteComment(stream, comment);
    JStrFree(comment);
}

void ReleaseFrames() {
    CaptureState& cs = captureState;
    for (std::uint8_t** frame : {&cs.referenceFrame, &cs.outputFrame, &cs.grabRow, &cs.shownFrame}) {
        JFree(*frame);
        *frame = nullptr;
    }
    for (JColourValue** frame : {&cs.referenceColours, &cs.outputColours, &cs.shownColours, &cs.grabColours}) {
        JFree(*frame);
        *frame = nullptr;
    }
}

template <class T> T* NewFrame(std::int32_t pixels) { return static_cast<T*>(JAlloc(pixels * std::int32_t{sizeof(T)})); }

// The frames of the animation's colour mode: indices of the cube or the
// palette, or the screen's colours with the indices chosen per frame.
void MakeFrames() {
    CaptureState& cs = captureState;
    const std::int32_t pixels = std::int32_t{cs.width} * cs.height;
    const std::int32_t recorded = std::int32_t{cs.recordWidth} * cs.recordHeight;
    cs.outputFrame = NewFrame<std::uint8_t>(pixels);
    cs.grabRow = NewFrame<std::uint8_t>(cs.width);
    if (!cs.exact) {
        cs.referenceFrame = NewFrame<std::uint8_t>(pixels);
        cs.shownFrame = NewFrame<std::uint8_t>(recorded);
        return;
    }
    cs.referenceColours = NewFrame<JColourValue>(pixels);
    cs.outputColours = NewFrame<JColourValue>(pixels);
    cs.shownColours = NewFrame<JColourValue>(recorded);
    cs.grabColours = NewFrame<JColourValue>(cs.width);
    if (!cs.palette) cs.palette = NewFramePalette();
    ClearGlobalColours(*cs.palette);
    if (cs.mode == CaptureMode::TrueColour) return;
    if (!cs.nativeColours) cs.nativeColours = NewFrame<JColourValue>(256);
    const std::uint8_t* rgb = cs.nativeColourTable;
    for (int i = 0; i < 256; ++i)
        cs.nativeColours[i] = (JColourValue{rgb[3 * i]} << 16) | (JColourValue{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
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

    // A palette display keeps its own colours at the full size, as they are.
    cs.exact = source.colours == ColourMode::Exact &&
               (cs.mode == CaptureMode::TrueColour || IsReduced(cs.recordingSize));
    cs.localTableBits = 0;

    std::uint8_t table[768] = {};
    int bits = BuildColourTable(table, cs.recordingSize);
    if (cs.exact) { // the first frame's colours, put in when it is written
        std::memset(table, 0, sizeof table);
        bits = 8;
    }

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

    for (JDibImage** image : {&cs.grabImage, &cs.previousGrab}) {
        JFreeDibImage(*image);
        *image = nullptr;
    }
    if (int grabBits = InfoOf(cs.mode).grabBits) {
        cs.grabImage = JNewDibImage(cs.width, cs.height, grabBits);
        if (cs.exact || cs.mode == CaptureMode::TrueColour)
            cs.previousGrab = JNewDibImage(cs.width, cs.height, grabBits);
    }

    ReleaseFrames();
    MakeFrames();
    ClearChangedRect();

    cs.globalTableOffset = Size(stream) + kGifScreenHeaderSize;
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

void SetWholeChangedRect() {
    CaptureState& cs = captureState;
    cs.changedRect = {cs.origin.x,
                      cs.origin.y,
                      static_cast<std::int16_t>(cs.origin.x + cs.width),
                      static_cast<std::int16_t>(cs.origin.y + cs.height),
                      cs.width,
                      cs.height};
}
