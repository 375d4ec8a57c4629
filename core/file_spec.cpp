/*
 * Splits a path into directory, name and type, and joins them again into a bounded full path.
 * NewSpec gives every spec its own copies of both texts, so JFileSpecFree releases them all alike.
 * The longNames switch is shared by all specs and read when a path is built, so changing it also
 * alters the paths of existing specs.
 */
#include "core/file_spec.h"

#include "core/format.h"
#include "core/memory.h"
#include "core/text.h"

namespace {

constexpr int kShortNameMax = 8;
constexpr const char* kFullPathFormat = "%s%%s%.%s%";

bool longNames = true;

// The name as the full path uses it: whole, or cut to 8 characters.
const char* PathName(const JFileSpec* spec, char (&shortName)[kShortNameMax + 1]) {
    // The result is the spec's own text or the caller's buffer, so it must not outlive either.
    if (longNames) return spec->name;
    JStrCopyN(spec->name, shortName, kShortNameMax);
    return shortName;
}

JFileSpec* NewSpec(const char* directory, int directoryLength, const char* name, int nameLength, JFileType type) {
    auto* spec = static_cast<JFileSpec*>(JAlloc(sizeof(JFileSpec)));
    spec->directory = JStrDupN(directory, directoryLength);
    spec->name = JStrDupN(name, nameLength);
    spec->type = type;
    return spec;
}

} // namespace

void JSetLongFileNames(bool on) { longNames = on; }

JFileSpec* JFileSpecFromPath(const char* path, JFileType type) {
    if (!path) return nullptr;
    const char* backslash = JStrFindLastChar(path, '\\');
    if (!backslash) return nullptr;
    const char* name = backslash + 1;
    const char* dot = JStrFindLastChar(name, '.');
    int nameLength = dot ? static_cast<int>(dot - name) : JStrLength(name);
    // For "C:\work\read.me.txt" the directory is the first 8 characters and the name the 7 of
    // "read.me".
    return NewSpec(path, static_cast<int>(name - path), name, nameLength, type);
}

JFileSpec* JFileSpecFromPath(const char* path) {
    if (!path) return nullptr;
    const char* dot = JStrFindLastChar(path, '.');
    if (!dot) return nullptr;
    return JFileSpecFromPath(path, JFileTypeFromCode(dot + 1));
}

JFileSpec* JFileSpecCopy(const JFileSpec* spec) {
    if (!spec) return nullptr;
    return NewSpec(spec->directory, JStrLength(spec->directory), spec->name, JStrLength(spec->name), spec->type);
}

void JFileSpecFree(JFileSpec* spec) {
    if (!spec) return;
    JStrFree(spec->directory);
    JStrFree(spec->name);
    JFree(spec);
}

char* JFileSpecName(const JFileSpec* spec) { return JStrDup(spec->name); }

int JFileSpecFullPathLength(const JFileSpec* spec) {
    char shortName[kShortNameMax + 1];
    return static_cast<int>(JFormatLength(kFullPathFormat, spec->directory, PathName(spec, shortName), spec->type.code));
}

bool JFileSpecFullPath(const JFileSpec* spec, JFullPath& path) {
    path[0] = 0;
    // The length is measured with the same name rule as the write; 143 characters and the
    // terminator just fill the buffer.
    if (JFileSpecFullPathLength(spec) > kJFullPathMax) return false;
    char shortName[kShortNameMax + 1];
    JFormatInto(path, kFullPathFormat, spec->directory, PathName(spec, shortName), spec->type.code);
    return true;
}
