// The size pass for an animation in exact colours (frames with local colour
// tables): the same index stands for different colours in different frames,
// so the pictures are composed in colours.
#pragma once

#include <cstdint>

#include "gif/animation_optimizer.h"
#include "gif/plain_animation.h"

// The frames after the walk's header, `frames` of them, rewritten into
// `optimized` (screen, extensions, frames). Smaller or NotSmaller only says
// that every frame was written; the caller compares the sizes.
OptimizeResult OptimizeColourFrames(PlainWalk& walk, const PlainScreen& screen, std::uint32_t frames,
                                    bool originAtZero, AnimationStream& optimized, const OptimizeProgress& progress);
