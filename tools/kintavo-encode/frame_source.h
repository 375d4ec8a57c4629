// The input frames of kintavo-encode: the PPM images of every input in
// order, numbered from 1, all of the first frame's size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/kintavo-encode/input_buffer.h"
#include "tools/kintavo-encode/ppm_reader.h"

struct FrameSource {
    std::vector<std::string> inputs; // file names; "-" is standard input
    std::size_t nextInput = 0;
    std::FILE* file = nullptr;       // the input being read, or none
    InputBuffer in;                  // what is read of it
    std::string fileName;            // its name, for messages
    long frameCount = 0;             // frames read so far
    PpmHeader size;                  // of the first frame
    bool pixelsPending = false;      // the current frame's pixels are still to be read
};

// Where ReadFramePixels puts the area's rows: row y of the area (0 = top)
// starts at first + y * step bytes.
struct FrameRows {
    std::uint8_t* first;
    std::ptrdiff_t step;
    int left, top, width, height; // the area inside the frame
};

enum class FrameRead { Frame, End, Bad };

// `pixels` red, green, blue pixels from `from` become blue, green, red ones at `to`.
void CopySwappingRedAndBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels);

// Opens the inputs lazily; an empty list reads standard input.
void OpenFrameSource(FrameSource& source, const std::vector<std::string>& inputs);

// Reads the next frame's header (reading past the pixels of the frame
// before if nobody read them); the pixels are read by ReadFramePixels. End
// after the last frame of the last input; Bad with a one-line `message`
// naming the problem and the frame number (and the file when it came from one).
FrameRead ReadNextFrame(FrameSource& source, std::string& message);

// Reads the current frame's pixels straight into `rows`, blue, green, red
// as the grab image holds them, and past what lies outside the area. False
// with a one-line `message` (as ReadNextFrame's) when the input ends early
// or cannot be read.
bool ReadFramePixels(FrameSource& source, const FrameRows& rows, std::string& message);

// "frame N" for the frame last read, with its file when it came from one.
std::string FrameLabel(const FrameSource& source);

// Closes the input being read, if it is a file.
void CloseFrameSource(FrameSource& source);

