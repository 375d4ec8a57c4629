#include "app/animation_save.h"

#include "gif/gif_writer.h"

bool WriteAnimation(AnimationStream& stream, StreamWriteFunction write, void* user) {
    const StreamSize size = Size(stream);
    GifWriteTrailer(stream);
    // A stream at its size limit cannot take the trailer: it follows as one
    // more write instead.
    const bool trailerHeld = Size(stream) == size + 1;
    bool written = WriteTo(stream, write, user);
    if (written && !trailerHeld) written = write(user, &kGifTrailer, 1);
    TruncateTo(stream, size);
    return written;
}

bool SaveAnimation(AnimationStream& stream, StreamWriteFunction write, void* user) {
    bool written = WriteAnimation(stream, write, user);
    // A failed write keeps the document dirty, so New and Quit still warn.
    if (written) MarkSaved(stream);
    return written;
}

bool OptimizeForSave(const AnimationStream& stream, bool originAtZero, AnimationStream& optimized,
                     const OptimizeProgress& progress) {
    if (!TryReset(optimized)) return false;
    if (OptimizeAnimation(stream, originAtZero, optimized, {}, progress) == OptimizeResult::Smaller) return true;
    Dispose(optimized);
    return false;
}

bool WriteSmallestAnimation(AnimationStream& stream, bool originAtZero, StreamWriteFunction write, void* user,
                            const OptimizeProgress& progress) {
    AnimationStream optimized{};
    if (!OptimizeForSave(stream, originAtZero, optimized, progress)) return WriteAnimation(stream, write, user);
    const bool written = WriteAnimation(optimized, write, user);
    Dispose(optimized);
    return written;
}
