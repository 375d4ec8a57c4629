#include <cstring>

#include "capture/capture_internal.h"
#include "core/format.h"
#include "core/memory.h"
#include "core/platform_seam.h"
#include "core/strings.h"
#include "core/text.h"
#include "gif/gif_writer.h"

CaptureState captureState;

namespace {

// The frame-timing memory of the delays (previous frame and its delay bytes).
void ForgetFrameTiming() {
    captureState.firstFrameDone = false;
    captureState.lastFrameTick = 0;
    captureState.lastDelayOffset = 0;
}

std::uint8_t* grabRow = nullptr; // one frame row of values, for the comparison walks

int GrabBitsForMode(CaptureMode mode) {
    switch (mode) {
    case CaptureMode::OneBit: return 1;
    case CaptureMode::FourBit:
    case CaptureMode::EightBit: return 8;
    case CaptureMode::TrueColour: return 24;
    case CaptureMode::TwoBit: // no screen read exists for two bits per pixel
    case CaptureMode::NoMode: break;
    }
    return 0;
}

void ChooseIndices(const std::uint8_t* table) {
    CaptureState& cs = captureState;
    switch (cs.mode) {
    case CaptureMode::OneBit: {
        cs.markerIndex = 2;
        int sum0 = table[0] + table[1] + table[2], sum1 = table[3] + table[4] + table[5];
        cs.borderIndex = sum1 < sum0 ? 1 : 0;
        break;
    }
    case CaptureMode::TwoBit: cs.markerIndex = 4; cs.borderIndex = 0; break;
    case CaptureMode::FourBit: cs.markerIndex = 16; cs.borderIndex = 0; break;
    case CaptureMode::EightBit: cs.markerIndex = 77; cs.borderIndex = 0; break;
    case CaptureMode::TrueColour:
    case CaptureMode::NoMode: cs.markerIndex = 216; cs.borderIndex = 0; break;
    }
    cs.transparentIndex = cs.markerIndex;
    if (IsReduced(cs.recordingSize)) {
        cs.transparentIndex = 216;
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
    JFree(grabRow);
    cs.referenceFrame = cs.outputFrame = grabRow = nullptr;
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
    if (int grabBits = GrabBitsForMode(cs.mode)) cs.grabImage = JNewDibImage(cs.width, cs.height, grabBits);

    ReleaseFrames();
    std::int32_t frameBytes = std::int32_t{cs.width} * cs.height;
    cs.referenceFrame = static_cast<std::uint8_t*>(JAlloc(frameBytes));
    cs.outputFrame = static_cast<std::uint8_t*>(JAlloc(frameBytes));
    grabRow = static_cast<std::uint8_t*>(JAlloc(cs.width));
    ClearChangedRect();

    GifWriteScreen(stream, static_cast<std::uint16_t>(cs.recordWidth), static_cast<std::uint16_t>(cs.recordHeight), 0,
                   0, static_cast<std::uint8_t>(bits), table);
    GifWriteLoop(stream, source.loop);
    WriteCreatorComment(stream, source.userName);
    animationMode = cs.mode;
}

void EndAnimationCapture() {
    ReleaseFrames();
    ForgetFrameTiming();
    animationMode = CaptureMode::NoMode;
}

bool GrabCaptureArea() {
    const CaptureState& cs = captureState;
    JDibImage* image = cs.grabImage;
    if (!image || image->width != cs.width || image->height != cs.height) return false;
    return JSeam().grabScreen(JSeam().user, cs.origin.x, cs.origin.y, cs.cursorOverlay != 0, image);
}

std::uint8_t* GrabRowBuffer() { return grabRow; }

void ClearChangedRect() {
    CaptureState& cs = captureState;
    cs.changedRect = {cs.origin.x, cs.origin.y, cs.origin.x, cs.origin.y, 0, 0};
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
        for (int x = 0; x < width; ++x, row += 3)
            out[x] = static_cast<std::uint8_t>(cubeRedPart[row[2]] + cubeGreenPart[row[1]] + cubeBluePart[row[0]]);
        break;
    case CaptureMode::TwoBit: // never grabbed: GrabCaptureArea fails without an image
    case CaptureMode::NoMode: break;
    }
}
