// Files on the platform: operations on file specs and on open files, and
// writing a file in place of another in one step. Failures are results;
// nothing here shows a message. Every operation on a spec works on its full
// path (UTF-8) and fails for a spec whose full path is longer than 143
// bytes.
#pragma once

#include <cstdint>

#include "core/file_spec.h"

// An open file: its own copy of the spec and the platform handle.
struct JFile;

// How an existing file is opened. The recorder uses one mode.
enum class JAccessMode : std::uint8_t { ReadWriteExclusive };

// True when the file (or a directory of that name) exists.
bool JFileExists(const JFileSpec* spec);

// False when the file exists; otherwise creates it new and empty (read and
// write, no sharing), closes it again and returns whether that succeeded.
bool JFileCreate(const JFileSpec* spec);

// False when the file does not exist; otherwise whether deleting it succeeded.
bool JFileDelete(const JFileSpec* spec);

// Opens an existing file; none when the platform refuses.
JFile* JFileOpen(const JFileSpec* spec, JAccessMode mode);

// Closes the handle and frees the file with its copy of the spec.
void JFileClose(JFile* file);

// The spec the file was opened with (its copy).
const JFileSpec* JFileSpecOf(const JFile* file);

// Writes at the current position; true only when every byte was written.
bool JFileWrite(JFile* file, std::uint32_t count, const void* bytes);

// Reads at most `count` bytes at the current position; `count` becomes the
// number read.
bool JFileRead(JFile* file, std::uint32_t& count, void* buffer);

// Reads like JFileRead; when a carriage return and line feed occur in what
// was read, `count` becomes the bytes before the carriage return and the
// position moves to just after the line feed. False only when the read or
// the position query failed.
bool JFileReadLine(JFile* file, std::uint32_t& count, void* buffer);

// Writes the bytes, then a carriage return and a line feed.
bool JFileWriteLine(JFile* file, std::uint32_t count, const void* bytes);

bool JFileSize(JFile* file, std::uint32_t& size);
bool JFileTell(JFile* file, std::uint32_t& position);

// Moves to `position` counted from the start.
bool JFileSeek(JFile* file, std::uint32_t position);

// Ends the file at `position` and moves back to where it was; true only
// when all three steps succeeded.
bool JFileTruncate(JFile* file, std::uint32_t position);

// Flushes the platform's buffers to the disk.
bool JFileFlush(JFile* file);

// A new empty file beside `target` (in its directory) with a name of its
// own, created exclusively so that it never touches another file; written
// with JFileWrite and then put in place with JFileReplace or dropped with
// JFileDiscard. None when it could not be created. Empty temporaries that
// an earlier save left there when it was killed are removed first.
JFile* JFileCreateTemporary(const JFileSpec* target);

// The first write failure of `file` (None, Write or DiskFull).
JFileFailure JFileWriteFailure(const JFile* file);

// Flushes and closes the temporary `file` and, when every write succeeded,
// puts it in place of `target` in one step (an existing target is replaced
// only then, and keeps its attributes and access control list). A target
// with the read-only attribute is not replaced (Replace). On any failure
// the temporary is removed and the target is left as it was. Frees `file`;
// returns what failed, None on success.
JFileFailure JFileReplace(JFile* file, const JFileSpec* target);

// Closes the temporary `file` and removes it.
void JFileDiscard(JFile* file);

// Why a WriteFile that wrote less than asked stopped, read at once after it:
// a failed call's error (a full disk or another failure); a call that
// succeeded short is the disk running out of room (the last error then
// tells of some earlier call).
JFileFailure JShortWriteFailure(bool callFailed);

