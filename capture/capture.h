// The capture pipeline: from the pixels of the capture area to GIF frames.
//
// Driving a recording (what the recorder's frame step does, and a tool too):
//   1. Once: InitCaptureTables(); LzwAllocate(); Reset(stream), with a
//      platform seam that serves the display depth, the screen grab (into
//      the JDibImage at its own depth), the tick (the delays) and the system
//      palette (the 1- and 8-bit modes).
//   2. CheckRecordingDepth(): frames may be taken while RecordingAllowed().
//   3. Before an animation's first frame BeginAnimationCapture(stream,
//      source); then per frame CaptureFrame(stream, options, first, grabbed),
//      counting the frame when it returns Added; StreamFull and MemoryFull
//      mean the stream cannot grow (recording stops, what it holds stays
//      whole). The GIF bytes are in `stream`.
//   4. To discard: EndAnimationCapture(), Clear(stream), CheckRecordingDepth().
#pragma once

#include <cstdint>

#include "capture/capture_options.h"
#include "core/dib_image.h"
#include "core/geometry.h"
#include "gif/colour_map.h"
#include "gif/gif_writer.h"

struct AnimationStream;
struct FramePalette;

// How the display depth is recorded.
enum class CaptureMode : std::uint8_t { OneBit, TwoBit, FourBit, EightBit, TrueColour, NoMode };

// The rectangle to emit, in screen coordinates (right and bottom exclusive).
// A width of zero or less means the frame brings nothing new.
struct ChangedRect {
    std::int16_t left, top, right, bottom, width, height;
};

// The current animation's capture: fixed when it begins, except for the
// marker (an 8-bit collision moves it) and the per-frame fields.
struct CaptureState {
    JPoint origin;                          // screen position of the area's top-left pixel
    std::int16_t width = 0, height = 0;     // area size in pixels
    std::int16_t recordWidth = 0, recordHeight = 0; // the GIF's logical screen size
    CaptureMode mode = CaptureMode::NoMode; // follows the display (UpdateCaptureMode)
    RecordingSize recordingSize = RecordingSize::Full; // as it stood when the animation began
    JDibImage* grabImage = nullptr;         // what the screen is read into; none for TwoBit
    std::uint8_t* referenceFrame = nullptr; // width * height, rows top-down: the colours as last emitted
    std::uint8_t* outputFrame = nullptr;    // same layout: the frame prepared for the GIF writer
    std::uint8_t* grabRow = nullptr;        // width bytes: one decoded row, for the comparison walks
    std::uint8_t* shownFrame = nullptr;     // recordWidth * recordHeight: the picture the written frames show
    std::uint8_t markerIndex = 0;           // an unchanged pixel before reduction
    std::uint8_t transparentIndex = 0;      // declared transparent in the control block
    std::uint8_t borderIndex = 0;           // the border's colour when not transparent
    ChangedRect changedRect{};
    GifScreenDefaults gifScreen{};          // what the header decided for the frame images
    bool cursorOverlay = false;             // "Overlay Cursor" as it stood when the animation began
    bool transparency = false;              // this frame's transparency flag
    std::uint8_t* nativeColourTable = nullptr; // 768 bytes, the mode's own table at a reduced size
    std::uint32_t* nativeLanes = nullptr;      // 256 lane words of the native colours (44%)
    // Exact colours: the frames compare and keep the screen's colours, and
    // each frame's indices are chosen when it is written. Not on a palette
    // display at the full size, which records its own palette as it is.
    bool exact = false;
    JColourValue* referenceColours = nullptr; // exact: referenceFrame's colours
    JColourValue* outputColours = nullptr;    // exact: outputFrame's colours, kUnchangedColour for the marker
    JColourValue* shownColours = nullptr;     // exact: shownFrame's colours
    JColourValue* grabColours = nullptr;      // exact: one decoded row
    JDibImage* previousGrab = nullptr;        // exact, true colour: the grab whose values the reference holds
    JColourValue* nativeColours = nullptr;    // exact on a palette display: 256 colours of its indices
    FramePalette* palette = nullptr;          // exact: the frames' colour tables, kept
    StreamSize globalTableOffset = 0;         // exact: where the first frame's colours go in the header
    std::uint8_t localTableBits = 0;          // exact: this frame's local table (0: the global one)
    // Frame timing memory, cleared by EndAnimationCapture.
    bool firstFrameDone = false;
    std::uint32_t lastFrameTick = 0;
    StreamSize lastDelayOffset = 0; // stream offset of the previous frame's delay bytes
    std::int32_t delayCarryMs = 0;  // elapsed time the delays so far leave out (-5 to 4 ms)
    // referenceFrame holds a frame that was taken back from the stream: the
    // next frame is converted whole instead of compared with it.
    bool referenceAhead = false;
};

// What a frame step added to the animation.
enum class FrameResult : std::uint8_t {
    Added,      // a frame was written
    Unchanged,  // nothing changed (or nothing could be grabbed): no bytes
    StreamFull, // the stream would pass its largest size: the frame was taken back whole
    MemoryFull, // the stream's next block could not be had: the frame was taken back whole
};

// Whether frames may be taken, as the last depth check found it.
enum class DepthState : std::int8_t {
    Unknown = -1,  // before the first check, so that it always takes effect
    Allowed,       // recording allowed
    Unsupported,   // the display's depth cannot be recorded
    Differing,     // the display's depth differs from the animation's frames
};

// Recorder state kept beside the capture.
extern CaptureState captureState;
extern CaptureMode animationMode; // mode of the current animation's frames; NoMode while it has none
extern DepthState depthState;

inline bool RecordingAllowed() { return depthState == DepthState::Allowed; }

// Lookup tables, built by InitCaptureTables.
extern std::uint8_t levelOf8[256];      // nearest cube level of an 8-bit component
extern std::uint8_t levelOfNinths[46];  // nearest level of s / 9
extern std::uint32_t cubeLanes[256];    // cube index -> levels in bytes 2, 1, 0

// Builds levelOf8, levelOfNinths and cubeLanes; once at program start.
void InitCaptureTables();

// Sets captureState.mode from the display depth (1, 2, 4, 8, 16, 24, 32);
// false, keeping the mode, for any other depth. TwoBit is set but reported
// unsupported: no screen read exists for it, so it is never recorded.
bool UpdateCaptureMode();

// "millions of" for TrueColour, else the number of colours (1 for NoMode).
// An owned text: release it with JStrFree.
char* DescribeColourCount(CaptureMode mode);

// Told the new depthState and its message (null for Allowed, valid only
// during the call) whenever CheckRecordingDepth changes the state.
using DepthChangeHook = void (*)(void* user, DepthState state, const char* message);
void SetDepthChangeHook(DepthChangeHook hook, void* user);

// Decides depthState from the display depth and the animation's mode;
// returns it.
DepthState CheckRecordingDepth();

// Fills the 768-byte `table` (zeroed by the caller) with the GIF colour
// table of the current mode at `size` and returns its table bits.
int BuildColourTable(std::uint8_t* table, RecordingSize size);

// Fixes area, sizes, options and indices for a new animation from `source`,
// makes its buffers, writes the GIF header, looping block and comment into
// `stream` and makes the mode the animation's (animationMode).
void BeginAnimationCapture(AnimationStream& stream, const AnimationSource& source);

// Releases the frame buffers and the frame-timing memory; the animation has
// no frames any more (animationMode NoMode).
void EndAnimationCapture();

// Reads the capture area into grabImage through the seam. False (the image
// as it was) when there is no image or the platform could not read.
bool GrabCaptureArea();

// Grabs and converts the whole area into referenceFrame and outputFrame and
// makes changedRect the whole area. True when a pixel equals markerIndex.
// A failed grab leaves changedRect empty and returns false.
bool ConvertFirstFrame();

// Grabs and compares with referenceFrame, filling outputFrame and
// changedRect (from the area's top-left corner when `explorerCompatible`).
// True when transparency had to be turned off for this frame (an 8-bit
// marker collision). A failed grab leaves changedRect empty.
bool DifferenceFrame(bool transparency, bool explorerCompatible);

// Makes the lowest index that no grabbed pixel uses the marker (and, at the
// full size, the transparent index). False when all 256 are used.
bool FindFreeIndex();

// Reduces changedRect's pixels of outputFrame in place to the animation's
// reduced size and replaces changedRect by the reduced rectangle; nothing
// at the full size.
void ScaleChangedArea();

// Adjusts one axis [lo, hi) of the capture area so that its length divides
// by `denominator`: grows alternately at the low and high edge within
// [minimum, maximum], shrinks only when neither edge can grow.
void FitAreaToRatio(std::int16_t& lo, std::int16_t& hi, std::int16_t minimum, std::int16_t maximum,
                    std::int16_t denominator);

// The one-pixel frame around the recorded picture in outputFrame, in
// transparentIndex when `useTransparent`, else in borderIndex.
void DrawBorderOverlay(bool useTransparent);

// Takes the pixels of changedRect in outputFrame into shownFrame (except the
// transparent ones when `transparency`, which keep what is shown) and
// returns whether any of them differs from what was shown before.
bool UpdateShownPicture(bool transparency);

// Exact colours: the indices of changedRect's colours of outputColours into
// outputFrame, with the table they refer to (the local table's bits in
// localTableBits) and transparentIndex. The first frame's colours become
// the global table, written into the header in `stream`.
void ChooseFrameColours(AnimationStream& stream);

// One frame: grab, convert or difference, reduce, border, emit, with the
// `options` as they stand now, into `stream`. A frame whose picture equals
// what is already shown (its changes vanished in the reduction or lie under
// the border) is not written, and its time goes to the previous frame's
// delay as for an unchanged grab. `first`: the animation has no frame yet;
// `grabbed`: taken by the Grab button rather than the recording timer.
FrameResult CaptureFrame(AnimationStream& stream, const FrameOptions& options, bool first, bool grabbed);

// Writes the frame's control block and image. The delay computed now (time
// since the previous frame; the frame period when grabbed; 0 without
// timing) is patched into the previous frame's control block, because a GIF
// delay is how long a frame stays shown; this frame gets the frame period
// (0 without timing) until the next frame replaces it. Delays are whole
// hundredths whose sum up to any frame is the elapsed time rounded to the
// nearest hundredth (each at most 65535). When the stream refuses the
// frame, it is taken back whole and nothing else changes: StreamFull or
// MemoryFull, by the stream's reason.
FrameResult EmitFrame(AnimationStream& stream, const FrameOptions& options, bool transparency, bool grabbed);
