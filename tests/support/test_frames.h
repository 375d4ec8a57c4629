// Frames for the tests: noise frames appended to the animation through the
// GIF writer (test hook 3 in the hooked build), so that saving can be checked
// with animations of any size.
#pragma once

#include <cstdint>

#include "gif/animation_stream.h"

// Appends `count` frames of 96 by 96 noise (with the GIF header first when
// the stream is empty). Each frame differs from the last.
void AppendTestFrames(AnimationStream& stream, unsigned count);
