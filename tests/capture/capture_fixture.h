// A recording on the fake seam: a synthetic screen at a chosen depth, the
// capture driven as the recorder's frame step drives it, and the written GIF
// decoded by giflib into the pictures a viewer shows.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "gif/animation_stream.h"

// One displayed picture after a frame, as giflib decodes the file.
struct ShownFrame {
    int left = 0, top = 0, width = 0, height = 0; // the frame's image
    bool transparent = false;
    int transparentIndex = -1;
    int delay = 0;                      // hundredths of a second
    std::vector<std::uint8_t> localTable; // rgb triples of its local colour table; empty without one
    std::vector<std::uint32_t> picture; // 0xRRGGBB, the whole logical screen
};

struct DecodedAnimation {
    int width = 0, height = 0;
    int colourBits = 0;
    std::vector<std::uint8_t> colourTable; // rgb triples
    std::vector<ShownFrame> frames;
};

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen: `depth` as the display reports it; pixels are 0xRRGGBB at
    // 16 bits and more, palette indices (or 0/1) below.
    void MakeScreen(int depth, int width, int height, std::uint32_t fill = 0);
    std::uint32_t& Pixel(int x, int y) { return screen[std::size_t(y) * screenWidth + x]; }
    void FillRect(int left, int top, int right, int bottom, std::uint32_t value);

    // Depth check, then BeginAnimationCapture with `source` at the area
    // (left, top, width, height).
    void Begin(int left, int top, int width, int height);
    void Begin() { Begin(0, 0, screenWidth, screenHeight); }
    // One frame step; true when a frame was written.
    bool Frame(bool grabbed = false);

    // The file a save writes now: the stream with a trailer.
    std::vector<std::uint8_t> SavedFile();
    // SavedFile decoded by giflib and played frame by frame.
    DecodedAnimation Decode();

    // What Begin and Frame hand the capture; SetUp gives the panel's defaults.
    AnimationSource source{};
    FrameOptions options{};
    AnimationStream stream{};
    std::vector<std::uint32_t> screen;
    int screenWidth = 0, screenHeight = 0;
    int grabs = 0;
    int frameCount = 0;
};

// The 8-bit palette used by palette-mode tests: index i is a distinct colour,
// with a few fixed ones (0 black, 1 red, 77 green, 200 white).
std::vector<std::uint8_t> TestPalette();
