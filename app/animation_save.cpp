#include "app/animation_save.h"

#include "gif/gif_writer.h"

bool WriteAnimation(AnimationStream& stream, StreamWriteFunction write, void* user) {
    std::uint32_t size = Size(stream);
    GifWriteTrailer(stream);
    bool written = WriteTo(stream, write, user);
    TruncateTo(stream, size);
    return written;
}

bool SaveAnimation(AnimationStream& stream, StreamWriteFunction write, void* user) {
    bool written = WriteAnimation(stream, write, user);
    // A failed write keeps the document dirty, so New and Quit still warn.
    if (written) MarkSaved(stream);
    return written;
}
