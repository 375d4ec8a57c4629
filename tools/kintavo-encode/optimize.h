// --optimize: a lossless pass over the animation the pipeline wrote. Every
// frame shows exactly the picture it showed before; the file gets smaller
// from a colour table and code size fitted to the colours used, rectangles
// cut to the pixels that change what is shown, and unchanged pixels inside
// them written as the transparent index or as their colour, whichever
// continues the run of the pixel before.
#pragma once

#include <string>

struct AnimationStream;

// Rewrites `plain` (an animation as the pipeline leaves it, without a
// trailer) into `optimized` (Reset by the caller); every frame keeps its
// delay, and frame rectangles start at 0, 0 when `originAtZero`. False with
// a one-line `message` when `plain` is not such an animation.
bool OptimizeAnimation(const AnimationStream& plain, bool originAtZero, AnimationStream& optimized,
                       std::string& message);
