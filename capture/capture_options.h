// What the capture pipeline is handed: the recording size, the source of an
// animation (fixed when it begins) and the options it reads at every frame.
// The recorder's panel owns the values; capture only reads these records.
#pragma once

#include <cstdint>

#include "core/geometry.h"

// The share of the area's width and height that the GIF keeps.
enum class RecordingSize : std::uint16_t { Quarter, FourNinths, Full }; // "25%", "44%", "100%"

// A recorded length is the area's length times numerator / denominator.
struct SizeRatio {
    std::uint16_t numerator, denominator;
};

constexpr SizeRatio kSizeRatios[] = {{1, 2}, {2, 3}, {1, 1}};

constexpr SizeRatio RatioOf(RecordingSize size) { return kSizeRatios[static_cast<int>(size)]; }

// 25% and 44% record blocks of the area reduced to one pixel or to 2 by 2.
constexpr bool IsReduced(RecordingSize size) { return size != RecordingSize::Full; }

// How frames keep the screen's colours: mapped to the fixed 216-colour
// cube, or exactly (up to 255 colours a frame, a median-cut palette beyond).
enum class ColourMode : std::uint8_t { Cube, Exact }; // "Exact Colours" off, on

// What an animation is made from, read once when it begins: later changes
// of these (the panel locks them while the animation has frames) do not
// reach it.
struct AnimationSource {
    JRect area;                  // the filmed pixels, screen coordinates, bottom and right exclusive
    RecordingSize recordingSize;
    bool overlayCursor;          // "Overlay Cursor"
    bool loop;                   // "Loop"
    const char* userName;        // for the comment (null counts as empty); borrowed for the call
    ColourMode colours = ColourMode::Cube; // "Exact Colours"
};

// The options a frame reads as they stand when it is taken.
struct FrameOptions {
    bool interframeTransparency;         // "Interframe Transparency"
    bool recordTiming;                   // "Record Timing Info"
    bool overlayBorder;                  // "Overlay Border"
    bool explorerCompatible;             // "Explorer 2.0 Compatible"
    std::uint16_t framePeriodMs;         // the delay of a grabbed frame and the provisional delay
};
