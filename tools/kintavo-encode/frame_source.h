// The input frames of kintavo-encode: the PPM images of every input in
// order, numbered from 1, all of the first frame's size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tools/kintavo-encode/ppm_reader.h"

struct FrameSource {
    std::vector<std::string> inputs; // file names; "-" is standard input
    std::size_t nextInput = 0;
    std::FILE* file = nullptr;       // the input being read, or none
    std::string fileName;            // its name, for messages
    long frameCount = 0;             // frames read so far
    PpmHeader size;                  // of the first frame
    std::unique_ptr<std::uint8_t[]> pixels; // the current frame, RGB rows top-down
    std::size_t pixelBytes = 0;
};

enum class FrameRead { Frame, End, Bad };

// Opens the inputs lazily; an empty list reads standard input.
void OpenFrameSource(FrameSource& source, const std::vector<std::string>& inputs);

// Reads the next frame into source.pixels. End after the last frame of the
// last input; Bad with a one-line `message` naming the problem and the
// frame number (and the file when it came from one).
FrameRead ReadNextFrame(FrameSource& source, std::string& message);

// "frame N" for the frame last read, with its file when it came from one.
std::string FrameLabel(const FrameSource& source);

// Closes the input being read, if it is a file.
void CloseFrameSource(FrameSource& source);

// The current frame's pixels.
inline std::span<const std::uint8_t> FramePixels(const FrameSource& source) {
    return {source.pixels.get(), source.pixelBytes};
}
