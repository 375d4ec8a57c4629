// Where kintavo-encode's GIF goes. The output is opened before the first
// frame is read, so a target that cannot be written fails at once, and it
// receives bytes only when the whole animation is encoded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct AnimationStream;

enum class OutputKind : std::uint8_t {
    StandardOutput,
    Direct,  // an existing device, FIFO or socket, written as it is
    InPlace, // a regular file that other hard links share, overwritten at the end
    Replace, // a regular file (new or existing), written beside it and renamed over it
};

struct GifOutput {
    OutputKind kind = OutputKind::StandardOutput;
    std::string name;      // as given, for messages
    std::string target;    // Replace: the file receiving the GIF, symbolic links followed
    std::string temporary; // Replace: the file written, renamed over `target` at the end
    std::FILE* file = nullptr;
};

// Opens the output named `path` ("" or "-" for standard output, and so is
// a name of standard output such as /dev/stdout). A regular file gets a
// temporary file of a unique name in its directory, created exclusively
// with the file's owner, group and permissions (as far as the user may set
// them) and removed again if the program ends early (by a failure, SIGINT,
// SIGTERM or SIGHUP); a symbolic link is followed, so its target is
// replaced and the link stays. A file with other hard links is opened to be
// overwritten in place. False with a one-line `message` when the output
// cannot be opened, is a directory, or is a file the user may not write.
bool OpenGifOutput(GifOutput& output, const std::string& path, std::string& message);

// Writes `stream` with the save sequence and completes the output: the
// temporary file is renamed over the target only when every byte was
// written; a file written in place is overwritten only once its space is
// reserved, with the end signals held. False with a one-line `message` on
// failure; a regular target then stays as it was (unless the disk failed
// in the middle of an in-place write) and no temporary file is left.
bool FinishGifOutput(GifOutput& output, AnimationStream& stream, std::string& message);

// Gives the output up unwritten: closes it and removes the temporary file.
void AbandonGifOutput(GifOutput& output);
