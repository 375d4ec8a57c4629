// Files on Win32: CreateFile and friends, the wide forms, on the specs'
// full paths (UTF-8 in the specs).
#include "platform/files/files.h"

#include <windows.h>

#include <cwchar>

#include "core/memory.h"
#include "core/text.h"
#include "platform/files/file_disk_write.h"
#include "platform/loop/wide_text.h"

struct JFile {
    JFileSpec* spec;
    HANDLE handle;
    wchar_t path[MAX_PATH]; // where the handle's file is (the temporary's own name)
    JFileFailure writeFailure;
};

namespace {

using WidePath = wchar_t[MAX_PATH];

// The full path, or false for a spec that has none within 143 bytes.
bool PathOf(const JFileSpec* spec, WidePath& path) {
    JFullPath full;
    return spec && JFileSpecFullPath(spec, full) && JWideFromUtf8(full, path);
}

JFile* NewFile(const JFileSpec* spec, HANDLE handle, const wchar_t* path) {
    auto* file = static_cast<JFile*>(JAlloc(sizeof(JFile)));
    file->spec = JFileSpecCopy(spec);
    file->handle = handle;
    std::wcsncpy(file->path, path, MAX_PATH - 1);
    file->path[MAX_PATH - 1] = 0;
    file->writeFailure = JFileFailure::None;
    return file;
}

void FreeFile(JFile* file) {
    JFileSpecFree(file->spec);
    JFree(file);
}

HANDLE CreateExclusive(const wchar_t* path, DWORD disposition) {
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

// One write; a short one is a failure, classified once.
bool WriteSome(JFile* file, std::uint32_t count, const void* bytes) {
    DWORD written = 0;
    const BOOL ok = JFileDiskWrite(file->handle, bytes, count, &written);
    if (ok && written == count) return true;
    if (file->writeFailure == JFileFailure::None) {
        file->writeFailure = JShortWriteFailure(!ok);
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

// The name every temporary of ours has, in the target's directory.
constexpr wchar_t kTemporaryPattern[] = L"~kintavo-*.tmp";

// A save killed between the creation of its temporary and the mark that
// has the system remove it leaves an empty temporary behind: the next save
// into that directory removes such ones. A temporary that another save is
// writing is open without sharing, so it cannot be removed meanwhile, and
// one that is being put in place already holds bytes.
void RemoveStaleTemporaries(const wchar_t* directory) {
    WidePath pattern;
    int n = std::swprintf(pattern, MAX_PATH, L"%ls%ls", directory, kTemporaryPattern);
    if (n <= 0 || n >= MAX_PATH) return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || found.nFileSizeLow || found.nFileSizeHigh) continue;
        WidePath stale;
        n = std::swprintf(stale, MAX_PATH, L"%ls%ls", directory, found.cFileName);
        if (n > 0 && n < MAX_PATH) DeleteFileW(stale);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The temporary's name in the target's directory: unique to this process,
// this save and this moment, and never an existing file (created new).
HANDLE CreateTemporaryIn(const wchar_t* directory, WidePath& path) {
    static unsigned counter = 0;
    RemoveStaleTemporaries(directory);
    for (int attempt = 0; attempt < 64; ++attempt) {
        ++counter;
        int n = std::swprintf(path, MAX_PATH, L"%ls~kintavo-%lx-%lx-%x.tmp", directory, GetCurrentProcessId(),
                              GetTickCount(), counter);
        if (n <= 0 || n >= MAX_PATH) return INVALID_HANDLE_VALUE;
        HANDLE handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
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

enum class Placement : std::uint8_t { Done, Refused, OnlyCopyKept };

// The attributes a replaced file hands on to the file that takes its place.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// ReplaceFileW hands them on under Windows; Wine's does not, nor does the
// plain move, so they are set again where they differ.
void KeepAttributes(const wchar_t* target, DWORD before) {
    const DWORD kept = before & kKeptAttributes;
    const DWORD now = GetFileAttributesW(target);
    if (now != INVALID_FILE_ATTRIBUTES && (now & kKeptAttributes) != kept)
        SetFileAttributesW(target, kept ? kept : FILE_ATTRIBUTE_NORMAL);
}

bool MoveOver(const wchar_t* temporary, const wchar_t* target) {
    return MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Puts the written temporary in place of `target`. An existing file is
// replaced by ReplaceFileW, which keeps its attributes, access control list
// and other streams; where that is not possible (a file system without it)
// the plain move does, and a new file is moved in place. A read-only file
// is refused: Windows refuses to replace it, Wine's move would not.
Placement PutInPlace(const wchar_t* temporary, const wchar_t* target) {
    const DWORD before = GetFileAttributesW(target);
    if (before == INVALID_FILE_ATTRIBUTES || (before & FILE_ATTRIBUTE_DIRECTORY))
        return MoveOver(temporary, target) ? Placement::Done : Placement::Refused;
    if (before & FILE_ATTRIBUTE_READONLY) return Placement::Refused;
    bool placed = ReplaceFileW(target, temporary, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
    if (!placed) {
        switch (GetLastError()) {
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
            // The old file no longer has its name and the new one still has
            // its temporary name: the new one must not be lost as well.
            if (!MoveOver(temporary, target)) return Placement::OnlyCopyKept;
            break;
        default:
            if (!MoveOver(temporary, target)) return Placement::Refused;
            break;
        }
    }
    KeepAttributes(target, before);
    return Placement::Done;
}

} // namespace

bool JFileExists(const JFileSpec* spec) {
    WidePath path;
    return PathOf(spec, path) && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool JFileCreate(const JFileSpec* spec) {
    WidePath path;
    if (!PathOf(spec, path) || JFileExists(spec)) return false;
    HANDLE handle = CreateExclusive(path, CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

bool JFileDelete(const JFileSpec* spec) {
    WidePath path;
    if (!PathOf(spec, path) || !JFileExists(spec)) return false;
    return DeleteFileW(path) != 0;
}

JFile* JFileOpen(const JFileSpec* spec, JAccessMode) {
    WidePath path;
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
    WidePath targetPath;
    WidePath directory;
    if (!PathOf(target, targetPath) || !JWideFromUtf8(target->directory, directory)) return nullptr;
    WidePath path;
    HANDLE handle = CreateTemporaryIn(directory, path);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return NewFile(target, handle, path);
}

JFileFailure JShortWriteFailure(bool callFailed) {
    return !callFailed || IsDiskFull(GetLastError()) ? JFileFailure::DiskFull : JFileFailure::Write;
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
    WidePath targetPath;
    Placement placement = Placement::Refused;
    if (failure == JFileFailure::None && PathOf(target, targetPath)) placement = PutInPlace(file->path, targetPath);
    if (failure == JFileFailure::None && placement != Placement::Done) failure = JFileFailure::Replace;
    // Marked or not, a temporary that was not put in place goes, unless it
    // holds the only copy left.
    if (failure != JFileFailure::None && placement != Placement::OnlyCopyKept) DeleteFileW(file->path);
    FreeFile(file);
    return failure;
}

void JFileDiscard(JFile* file) {
    if (!file) return;
    CloseHandle(file->handle);
    DeleteFileW(file->path);
    FreeFile(file);
}
