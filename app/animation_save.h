// Writing the animation out as a complete GIF file: the one save sequence
// that the Save command and kintavo-encode share.
#pragma once

#include "gif/animation_optimizer.h"
#include "gif/animation_stream.h"

// Writes the stream through `write` (called with `user`) with the GIF
// trailer appended for the write only: remembers the size, appends the
// trailer, writes, and cuts the trailer off again, so recording can go on
// and the next save again gives a complete file (a stream too full for the
// trailer gets it as one more write). Marks nothing; returns whether every
// byte was written.
bool WriteAnimation(AnimationStream& stream, StreamWriteFunction write, void* user);

// WriteAnimation, then marks the stream saved when every byte was written;
// returns that.
bool SaveAnimation(AnimationStream& stream, StreamWriteFunction write, void* user);

// The size pass as the Save command uses it: true when `optimized` (not
// yet Reset) then holds the animation made smaller (the same frames,
// rectangles from 0, 0 when `originAtZero`), to be written instead of
// `stream` and Disposed; false, holding nothing, when the stream is to be
// written as it is (the pass cannot make it smaller, or the heap cannot
// hold the pass). `progress` hears of each frame the pass reads.
bool OptimizeForSave(const AnimationStream& stream, bool originAtZero, AnimationStream& optimized,
                     const OptimizeProgress& progress = {});

// What the Save command writes: OptimizeForSave's animation, else the
// stream as it is; the stream is left as it was. Returns whether every
// byte was written.
bool WriteSmallestAnimation(AnimationStream& stream, bool originAtZero, StreamWriteFunction write, void* user,
                            const OptimizeProgress& progress = {});
