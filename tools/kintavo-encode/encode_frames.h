// Runs the input frames through the recorder's capture pipeline, as its
// frame step does on a true-colour display, into an animation stream.
#pragma once

#include <cstdint>
#include <string>

#include "tools/kintavo-encode/frame_source.h"
#include "tools/kintavo-encode/options.h"

struct AnimationStream;
struct EncodeScreen;

enum class EncodeResult : std::uint8_t {
    Encoded,
    BadInput,   // the frames cannot be encoded as they are
    StreamFull, // the GIF grew past what the stream (or the memory) can hold
};

// Reads every frame of `source` and records it into `stream` (Reset by the
// caller), showing each frame on `screen` (the installed seam's screen).
// Anything but Encoded comes with a one-line `message` naming the frame.
EncodeResult EncodeFrames(FrameSource& source, const EncodeOptions& options, EncodeScreen& screen,
                  AnimationStream& stream, std::string& message);
