// Files on Win32: CreateFile and friends on the specs' full paths.
#include "platform/files/files.h"

#include <windows.h>

#include <cstdio>

#include "core/memory.h"
#include "core/text.h"

struct JFile {
    JFileSpec* spec;
    HANDLE handle;
    char path[MAX_PATH]; // where the handle's file is (the temporary's own name)
    JFileFailure writeFailure;
};

namespace {

std::int64_t writeLimit = -1;

// The full path, or false for a spec that has none within 143 characters.
bool PathOf(const JFileSpec* spec, JFullPath& path) { return spec && JFileSpecFullPath(spec, path); }

JFile* NewFile(const JFileSpec* spec, HANDLE handle, const char* path) {
    auto* file = static_cast<JFile*>(JAlloc(sizeof(JFile)));
    file->spec = JFileSpecCopy(spec);
    file->handle = handle;
    JStrCopyN(path, file->path, MAX_PATH - 1);
    file->writeFailure = JFileFailure::None;
    return file;
}

void FreeFile(JFile* file) {
    JFileSpecFree(file->spec);
    JFree(file);
}

HANDLE CreateExclusive(const char* path, DWORD disposition) {
    return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

// One WriteFile, cut short by the test limit as a full disk would.
bool WriteSome(JFile* file, std::uint32_t count, const void* bytes) {
    std::uint32_t allowed = count;
    if (writeLimit >= 0 && writeLimit < static_cast<std::int64_t>(count)) allowed = static_cast<std::uint32_t>(writeLimit);
    DWORD written = 0;
    BOOL ok = allowed == 0 || WriteFile(file->handle, bytes, allowed, &written, nullptr);
    if (writeLimit >= 0) writeLimit -= written;
    if (ok && written == count) return true;
    if (file->writeFailure == JFileFailure::None) {
        // A short write without an error is the disk running out of room.
        bool full = !ok ? IsDiskFull(GetLastError()) : true;
        file->writeFailure = full ? JFileFailure::DiskFull : JFileFailure::Write;
    }
    return false;
}

// A temporary is marked for deletion while it is written, so that the
// system removes it even when the program dies half-way through a save;
// the mark is taken off just before it is put in place.
bool MarkForDeletion(HANDLE handle, bool deleted) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// The temporary's name in the target's directory: unique to this process,
// this save and this moment, and never an existing file (created new).
HANDLE CreateTemporaryIn(const char* directory, char (&path)[MAX_PATH]) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        ++counter;
        int n = std::snprintf(path, MAX_PATH, "%s~kintavo-%lx-%lx-%x.tmp", directory, GetCurrentProcessId(),
                              GetTickCount(), counter);
        if (n <= 0 || n >= MAX_PATH) return INVALID_HANDLE_VALUE;
        HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            MarkForDeletion(handle, true);
            return handle;
        }
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace

bool JFileExists(const JFileSpec* spec) {
    JFullPath path;
    return PathOf(spec, path) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool JFileCreate(const JFileSpec* spec) {
    JFullPath path;
    if (!PathOf(spec, path) || JFileExists(spec)) return false;
    HANDLE handle = CreateExclusive(path, CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

bool JFileDelete(const JFileSpec* spec) {
    JFullPath path;
    if (!PathOf(spec, path) || !JFileExists(spec)) return false;
    return DeleteFileA(path) != 0;
}

JFile* JFileOpen(const JFileSpec* spec, JAccessMode) {
    JFullPath path;
    if (!PathOf(spec, path)) return nullptr;
    HANDLE handle = CreateExclusive(path, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return NewFile(spec, handle, path);
}

void JFileClose(JFile* file) {
    if (!file) return;
    CloseHandle(file->handle);
    FreeFile(file);
}

const JFileSpec* JFileSpecOf(const JFile* file) { return file->spec; }

bool JFileWrite(JFile* file, std::uint32_t count, const void* bytes) { return WriteSome(file, count, bytes); }

bool JFileRead(JFile* file, std::uint32_t& count, void* buffer) {
    DWORD read = 0;
    BOOL ok = count == 0 || ReadFile(file->handle, buffer, count, &read, nullptr);
    count = read;
    return ok != 0;
}

bool JFileReadLine(JFile* file, std::uint32_t& count, void* buffer) {
    std::uint32_t start = 0;
    if (!JFileTell(file, start) || !JFileRead(file, count, buffer)) return false;
    const auto* bytes = static_cast<const char*>(buffer);
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        if (bytes[i] == '\r' && bytes[i + 1] == '\n') {
            count = i;
            return JFileSeek(file, start + i + 2);
        }
    }
    return true;
}

bool JFileWriteLine(JFile* file, std::uint32_t count, const void* bytes) {
    return JFileWrite(file, count, bytes) && JFileWrite(file, 2, "\r\n");
}

bool JFileSize(JFile* file, std::uint32_t& size) {
    DWORD high = 0;
    DWORD low = GetFileSize(file->handle, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
    size = low;
    return high == 0;
}

bool JFileTell(JFile* file, std::uint32_t& position) {
    DWORD at = SetFilePointer(file->handle, 0, nullptr, FILE_CURRENT);
    if (at == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
    position = at;
    return true;
}

bool JFileSeek(JFile* file, std::uint32_t position) {
    LARGE_INTEGER to;
    to.QuadPart = position;
    return SetFilePointerEx(file->handle, to, nullptr, FILE_BEGIN) != 0;
}

bool JFileTruncate(JFile* file, std::uint32_t position) {
    std::uint32_t was = 0;
    if (!JFileTell(file, was)) return false;
    bool ended = JFileSeek(file, position) && SetEndOfFile(file->handle);
    return JFileSeek(file, was) && ended;
}

bool JFileFlush(JFile* file) { return FlushFileBuffers(file->handle) != 0; }

JFile* JFileCreateTemporary(const JFileSpec* target) {
    JFullPath targetPath;
    if (!PathOf(target, targetPath)) return nullptr;
    char path[MAX_PATH];
    HANDLE handle = CreateTemporaryIn(target->directory, path);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return NewFile(target, handle, path);
}

JFileFailure JFileWriteFailure(const JFile* file) { return file->writeFailure; }

JFileFailure JFileReplace(JFile* file, const JFileSpec* target) {
    JFileFailure failure = file->writeFailure;
    // Every byte on the disk before the old file goes.
    if (failure == JFileFailure::None && !JFileFlush(file)) {
        failure = IsDiskFull(GetLastError()) ? JFileFailure::DiskFull : JFileFailure::Write;
    }
    if (failure == JFileFailure::None) MarkForDeletion(file->handle, false);
    bool closed = CloseHandle(file->handle) != 0;
    if (failure == JFileFailure::None && !closed) failure = JFileFailure::Write;
    JFullPath targetPath;
    if (failure == JFileFailure::None) {
        bool moved = PathOf(target, targetPath) &&
                     MoveFileExA(file->path, targetPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!moved) failure = JFileFailure::Replace;
    }
    // Marked or not, a temporary that was not put in place goes.
    if (failure != JFileFailure::None) DeleteFileA(file->path);
    FreeFile(file);
    return failure;
}

void JFileDiscard(JFile* file) {
    if (!file) return;
    CloseHandle(file->handle);
    DeleteFileA(file->path);
    FreeFile(file);
}

void JSetFileWriteLimit(std::int64_t bytes) { writeLimit = bytes; }
