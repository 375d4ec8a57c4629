// Writing the animation out as a complete GIF file: the one save sequence
// that the Save command and kintavo-encode share.
#pragma once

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
