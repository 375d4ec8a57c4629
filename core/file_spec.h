// JFileSpec: a file named by its directory, its name without extension and
// its file type. Every file operation works on the spec's full path.
#pragma once

#include <cstdint>

#include "core/file_types.h"

// What went wrong when a file was written in place of another.
enum class JFileFailure : std::uint8_t { None, Create, Write, DiskFull, Replace };

// The longest full path a spec stands for; a longer one is refused.
inline constexpr int kJFullPathMax = 143;
// A buffer for a full path with its terminator.
using JFullPath = char[kJFullPathMax + 1];

struct JFileSpec {
    char* directory; // owned; ends in a backslash ("C:\", "C:\work\")
    char* name;      // owned; without extension
    JFileType type;
};

// Long names (the new shell) keep the whole name in the full path; without
// them only its first 8 characters are used. On at start.
void JSetLongFileNames(bool on);

// A new spec: the directory is `path` up to and including its last
// backslash, the name the text after it up to the last "." that follows it
// (or to the end), the type `type` whatever the path's extension. None for a
// path without a backslash (or null). Free it with JFileSpecFree.
JFileSpec* JFileSpecFromPath(const char* path, JFileType type);

// As above, with the type looked up from the text after the path's last
// "." (JFileTypeFromCode); none when the path has no ".".
JFileSpec* JFileSpecFromPath(const char* path);

// A new spec with copies of the three parts; none for none.
JFileSpec* JFileSpecCopy(const JFileSpec* spec);

// Frees the spec and its texts; none does nothing.
void JFileSpecFree(JFileSpec* spec);

// An owned copy of the name (release with JStrFree).
char* JFileSpecName(const JFileSpec* spec);

// Writes the directory, the name (8 characters without long names), a "."
// and the type code into `path`. False, leaving `path` empty, when the full
// path would be longer than 143 characters; nothing is written past it.
bool JFileSpecFullPath(const JFileSpec* spec, JFullPath& path);

// The length the full path has (also when it is too long).
int JFileSpecFullPathLength(const JFileSpec* spec);
