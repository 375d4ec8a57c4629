// Writing the finished animation: to a file, replaced only when the whole
// GIF was written, or to standard output.
#pragma once

#include <string>

struct AnimationStream;

// Saves `stream` with the recorder's save sequence to `path`, or to standard
// output when `path` is empty. A file is written beside `path` first and
// renamed over it on success, so a failed write leaves no partial file and
// an existing one as it was. False with a one-line `message` on failure.
bool WriteAnimation(AnimationStream& stream, const std::string& path, std::string& message);
