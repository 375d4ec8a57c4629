// Runs the input frames through the recorder's capture pipeline, as its
// frame step does on a true-colour display, into an animation stream.
#pragma once

#include <string>

#include "tools/kintavo-encode/frame_source.h"
#include "tools/kintavo-encode/options.h"

struct AnimationStream;
struct EncodeScreen;

// Reads every frame of `source` and records it into `stream` (Reset by the
// caller), showing each frame on `screen` (the installed seam's screen).
// False, with a one-line `message` naming the frame, on bad input.
bool EncodeFrames(FrameSource& source, const EncodeOptions& options, EncodeScreen& screen,
                  AnimationStream& stream, std::string& message);
