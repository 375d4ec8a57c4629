// Spool files on Win32: the writer is one small thread per file, fed through
// a fixed ring of records under a critical section; it owns nothing else of
// the program and allocates nothing. The program's own thread only queues
// (waking the writer only when its rest would not end soon by itself), reads
// written bytes back through a handle of its own, and waits for the thread
// when it drains or closes the file.
#include "platform/files/spool_file.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/memory.h"
#include "platform/files/spool_disk_write.h"
#include "platform/files/spool_writer_rest.h"
#include "platform/loop/wide_text.h"

namespace {

constexpr std::uint32_t kCopiedMax = 256;   // a record's copied part at most: a header with its info
constexpr std::uint32_t kStagingSize = 256 * 1024;
constexpr DWORD kFlushEveryMs = 1000;
constexpr char kFolderName[] = "\\Kintavo";
constexpr char kPattern[] = "\\*.spool";

struct Record {
    std::uint32_t copiedSize;
    std::uint8_t copied[kCopiedMax];
    const std::uint8_t* borrowed;
    std::uint32_t borrowedSize;
};

// A handle closed with its owner.
struct OwnedHandle {
    HANDLE handle = nullptr;
    OwnedHandle() = default;
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { Close(); }
    void Reset(HANDLE h) {
        Close();
        handle = h == INVALID_HANDLE_VALUE ? nullptr : h;
    }
    void Close() {
        if (handle) CloseHandle(handle);
        handle = nullptr;
    }
    explicit operator bool() const { return handle != nullptr; }
};

// How the writer waits for work.
enum class Rest {
    Awake,    // writing, or about to look at the queue again
    Napping,  // gathering records: back by itself within kJSpoolGatherMs
    Sleeping, // nothing came in its last nap, or nothing yet: back when woken (or to push to the disk)
};

// Held for the scope: the queue's counters and the writer's results.
struct Locked {
    CRITICAL_SECTION& section;
    explicit Locked(CRITICAL_SECTION& s) : section(s) { EnterCriticalSection(&section); }
    ~Locked() { LeaveCriticalSection(&section); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

} // namespace

struct JSpoolFile {
    char path[kJSpoolPathSize] = "";
    OwnedHandle writing;  // the writer thread's; none for a left file only read
    OwnedHandle reading;  // the program thread's
    OwnedHandle thread;
    OwnedHandle work;     // auto-reset: a record was queued, a flush asked or the end
    OwnedHandle progress; // auto-reset: a record was written or dropped, or the queue ran empty, while draining
    CRITICAL_SECTION lock;
    Record* records = nullptr;
    std::uint8_t* staging = nullptr; // the writer's
    // Guarded by `lock`.
    std::uint32_t queued = 0, done = 0; // records queued and taken off by the writer, counted on
    std::uint64_t written = 0;
    JFileFailure fault = JFileFailure::None;
    bool flushWanted = false, ending = false;
    Rest rest = Rest::Awake; // Napping or Sleeping: the writer waits for `work`
    bool draining = false; // the program's thread waits for `progress`
};

namespace {

// The spool folder's path, made when missing.
bool SpoolFolder(char (&path)[kJSpoolPathSize]) {
    // Wide, as every file name: a profile folder outside the code page.
    wchar_t wideBase[MAX_PATH];
    char base[kJSpoolPathSize];
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, wideBase) !=
            S_OK ||
        !JUtf8FromWide(wideBase, base))
        return false;
    const int n = std::snprintf(path, sizeof path, "%s%s", base, kFolderName);
    if (n <= 0 || n >= static_cast<int>(sizeof path - sizeof kPattern)) return false;
    return CreateDirectoryW(JWideText(path).get(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Writes all of `bytes`; false with the reason in `fault`.
bool WriteAll(HANDLE handle, const std::uint8_t* bytes, std::uint32_t count, JFileFailure& fault) {
    while (count > 0) {
        DWORD wrote = 0;
        const bool ok = JSpoolDiskWrite(handle, bytes, count, &wrote) != 0;
        if (!ok || wrote == 0) {
            fault = JShortWriteFailure(!ok);
            return false;
        }
        bytes += wrote;
        count -= wrote;
    }
    return true;
}

// Records go out through a staging buffer, so that the many small records
// of a recording cost few writes; a record larger than the buffer goes
// straight from its memory.
struct Staging {
    std::uint8_t* bytes;
    std::uint32_t used = 0;
};

// Writes what is staged; adds it to `written` when it went out whole.
bool WriteStaged(JSpoolFile& f, Staging& staging, JFileFailure& fault) {
    if (staging.used == 0) return true;
    const bool ok = WriteAll(f.writing.handle, staging.bytes, staging.used, fault);
    if (ok) {
        Locked hold(f.lock);
        f.written += staging.used;
    }
    staging.used = 0;
    return ok;
}

bool WriteRecord(JSpoolFile& f, Staging& staging, const Record& record, JFileFailure& fault) {
    const std::uint32_t size = record.copiedSize + record.borrowedSize;
    if (staging.used + size > kStagingSize && !WriteStaged(f, staging, fault)) return false;
    if (size <= kStagingSize) {
        std::memcpy(staging.bytes + staging.used, record.copied, record.copiedSize);
        if (record.borrowedSize)
            std::memcpy(staging.bytes + staging.used + record.copiedSize, record.borrowed, record.borrowedSize);
        staging.used += size;
        return true;
    }
    if (!WriteAll(f.writing.handle, record.copied, record.copiedSize, fault) ||
        !WriteAll(f.writing.handle, record.borrowed, record.borrowedSize, fault))
        return false;
    Locked hold(f.lock);
    f.written += size;
    return true;
}

DWORD WINAPI WriterThread(void* parameter) {
    JSpoolFile& f = *static_cast<JSpoolFile*>(parameter);
    Staging staging{f.staging};
    DWORD lastFlush = GetTickCount();
    bool unflushed = false; // written since the last push to the disk
    bool took = false;      // records taken since the writer last rested
    bool often = false;     // the last sleep was shorter than a nap: records come often
    JFileFailure fault = JFileFailure::None;
    for (;;) {
        Record* record = nullptr;
        bool asked = false, ending = false;
        {
            Locked hold(f.lock);
            if (f.done != f.queued) record = &f.records[f.done % kJSpoolQueueSize];
            asked = f.flushWanted && !record; // waits until the queue is empty
            if (asked) f.flushWanted = false;
            ending = f.ending;
        }
        if (record) {
            // Once writing failed the rest is dropped: a record after a hole
            // would never be read.
            if (fault == JFileFailure::None && WriteRecord(f, staging, *record, fault)) unflushed = true;
            // Records that never let the queue run empty still reach the
            // disk once a second.
            if (fault == JFileFailure::None && unflushed && GetTickCount() - lastFlush >= kFlushEveryMs &&
                WriteStaged(f, staging, fault)) {
                FlushFileBuffers(f.writing.handle);
                unflushed = false;
                lastFlush = GetTickCount();
            }
            took = true;
            Locked hold(f.lock);
            ++f.done;
            if (fault != JFileFailure::None && f.fault == JFileFailure::None) f.fault = fault;
            if (f.draining) SetEvent(f.progress.handle);
            continue;
        }
        // The queue is empty: what is staged goes out, then to the disk
        // when asked or a second after the last push.
        if (fault == JFileFailure::None && !WriteStaged(f, staging, fault)) {
            Locked hold(f.lock);
            if (f.fault == JFileFailure::None) f.fault = fault;
        }
        const DWORD since = GetTickCount() - lastFlush;
        if (unflushed && (asked || ending || since >= kFlushEveryMs)) {
            FlushFileBuffers(f.writing.handle);
            unflushed = false;
            lastFlush = GetTickCount();
        }
        // Records that come often are gathered in a nap. None since the
        // last rest: the recording paused or ended. Seldom (the recorder's
        // default 3 fps): each would cost a nap that finds nothing besides
        // its wake, so each wakes the writer.
        const Rest rest = took && often ? Rest::Napping : Rest::Sleeping;
        took = false;
        {
            Locked hold(f.lock);
            if (ending) return 0;
            if (f.done != f.queued || f.flushWanted) continue;
            // Resting with nothing staged: a drain is over.
            f.rest = rest;
            if (f.draining) SetEvent(f.progress.handle);
        }
        // Woken by a record (while asleep, or once the queue fills), a flush
        // asked for or the end; at a nap's end, and at the second's end too
        // while writes wait to reach the disk.
        DWORD timeout = rest == Rest::Napping ? kJSpoolGatherMs : INFINITE;
        if (unflushed) timeout = std::min(timeout, kFlushEveryMs - std::min(since, kFlushEveryMs));
        if (rest == Rest::Napping) JSpoolWriterNap(f.work.handle, timeout);
        else often = JSpoolWriterSleep(f.work.handle, timeout) < kJSpoolGatherMs;
        Locked hold(f.lock);
        f.rest = Rest::Awake;
    }
}

// Ends the writer's rest, nap or sleep; under the lock.
void Wake(JSpoolFile& f) {
    if (f.rest == Rest::Awake) return;
    f.rest = Rest::Awake;
    JSpoolWriterWake(f.work.handle);
}

// After a record was queued; under the lock. A nap ends soon by itself,
// unless the queue is filling.
void WakeForRecord(JSpoolFile& f) {
    if (f.rest == Rest::Napping && f.queued - f.done < kJSpoolWakeMark) return;
    Wake(f);
}

HANDLE OpenReading(const char* path, DWORD share) {
    return CreateFileW(JWideText(path).get(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

JSpoolFile* NewSpoolFile(const char* path) {
    auto* file = static_cast<JSpoolFile*>(JAlloc(sizeof(JSpoolFile)));
    new (file) JSpoolFile{};
    std::snprintf(file->path, sizeof file->path, "%s", path);
    InitializeCriticalSection(&file->lock);
    return file;
}

void FreeSpoolFile(JSpoolFile* file) {
    DeleteCriticalSection(&file->lock);
    JFree(file->records);
    JFree(file->staging);
    file->~JSpoolFile();
    JFree(file);
}

// The writer thread with its queue, over a handle open for appending.
bool StartWriter(JSpoolFile* file) {
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(file->writing.handle, end, nullptr, FILE_END)) return false;
    file->records = static_cast<Record*>(JTryAlloc(static_cast<std::int32_t>(kJSpoolQueueSize * sizeof(Record))));
    file->staging = static_cast<std::uint8_t*>(JTryAlloc(kStagingSize));
    if (!file->records || !file->staging) return false;
    file->work.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    file->progress.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    file->reading.Reset(OpenReading(file->path, FILE_SHARE_READ | FILE_SHARE_WRITE));
    if (!file->work || !file->progress || !file->reading) return false;
    file->thread.Reset(CreateThread(nullptr, 64 * 1024, WriterThread, file, 0, nullptr));
    return static_cast<bool>(file->thread);
}

HANDLE OpenWriting(const char* path, DWORD disposition) {
    // Shared for reading only: another running copy of the program cannot
    // open it, so it never offers to recover a spool that is being written.
    return CreateFileW(JWideText(path).get(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void EndWriter(JSpoolFile* file) {
    if (!file->thread) return;
    {
        Locked hold(file->lock);
        file->ending = true;
        file->rest = Rest::Awake;
    }
    JSpoolWriterWake(file->work.handle);
    WaitForSingleObject(file->thread.handle, INFINITE);
    file->thread.Close();
}

} // namespace

JSpoolFile* JSpoolFileCreate() {
    char folder[kJSpoolPathSize];
    if (!SpoolFolder(folder)) return nullptr;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        char path[kJSpoolPathSize];
        const int n = std::snprintf(path, sizeof path, "%s\\recording-%08lx%08lx-%lx-%x.spool", folder,
                                    now.dwHighDateTime, now.dwLowDateTime, GetCurrentProcessId(), ++counter);
        if (n <= 0 || n >= static_cast<int>(sizeof path)) return nullptr;
        HANDLE handle = OpenWriting(path, CREATE_NEW);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        JSpoolFile* file = NewSpoolFile(path);
        file->writing.Reset(handle);
        if (StartWriter(file)) return file;
        JSpoolFileClose(file, true);
        return nullptr;
    }
    return nullptr;
}

JSpoolFile* JSpoolFileOpenLeft(int index, bool& more) {
    more = false;
    char folder[kJSpoolPathSize];
    if (!SpoolFolder(folder)) return nullptr;
    char pattern[kJSpoolPathSize];
    std::snprintf(pattern, sizeof pattern, "%s%s", folder, kPattern);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(JWideText(pattern).get(), &found);
    if (search == INVALID_HANDLE_VALUE) return nullptr;
    int at = 0;
    bool exists = true;
    while (exists && (at < index || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++at;
        exists = FindNextFileW(search, &found) != 0;
    }
    FindClose(search);
    if (!exists) return nullptr;
    more = true;
    char name[kJSpoolPathSize];
    if (!JUtf8FromWide(found.cFileName, name)) return nullptr;
    char path[kJSpoolPathSize];
    const int n = std::snprintf(path, sizeof path, "%s\\%s", folder, name);
    if (n <= 0 || n >= static_cast<int>(sizeof path)) return nullptr;
    // Not shared for writing: fails while a running copy writes it.
    HANDLE handle = OpenReading(path, FILE_SHARE_READ);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    JSpoolFile* file = NewSpoolFile(path);
    file->reading.Reset(handle);
    return file;
}

bool JSpoolFileContinue(JSpoolFile* file, std::uint64_t keep) {
    if (file->writing) return false;
    file->reading.Close();
    file->writing.Reset(OpenWriting(file->path, OPEN_EXISTING));
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(keep);
    const bool cut = file->writing && SetFilePointerEx(file->writing.handle, at, nullptr, FILE_BEGIN) &&
                     SetEndOfFile(file->writing.handle);
    if (cut && StartWriter(file)) {
        Locked hold(file->lock);
        file->written = keep;
        return true;
    }
    file->writing.Close();
    file->reading.Reset(OpenReading(file->path, FILE_SHARE_READ));
    return false;
}

bool JSpoolFileQueue(JSpoolFile* file, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed) {
    if (!file->thread || copied.size() > kCopiedMax) return false;
    {
        Locked hold(file->lock);
        if (file->fault != JFileFailure::None || file->queued - file->done >= kJSpoolQueueSize) return false;
        Record& record = file->records[file->queued % kJSpoolQueueSize];
        record.copiedSize = static_cast<std::uint32_t>(copied.size());
        if (!copied.empty()) std::memcpy(record.copied, copied.data(), copied.size());
        record.borrowed = borrowed.data();
        record.borrowedSize = static_cast<std::uint32_t>(borrowed.size());
        ++file->queued;
        WakeForRecord(*file);
    }
    return true;
}

std::uint64_t JSpoolFileWritten(const JSpoolFile* file) {
    if (!file->thread) return ~std::uint64_t{0};
    Locked hold(const_cast<JSpoolFile*>(file)->lock);
    return file->written;
}

JFileFailure JSpoolFileFault(const JSpoolFile* file) {
    Locked hold(const_cast<JSpoolFile*>(file)->lock);
    return file->fault;
}

void JSpoolFileFlush(JSpoolFile* file) {
    if (!file->thread) return;
    Locked hold(file->lock);
    file->flushWanted = true;
    Wake(*file);
}

void JSpoolFileDrain(JSpoolFile* file) {
    if (!file->thread) return;
    for (;;) {
        {
            Locked hold(file->lock);
            // Written out, not only staged: the writer rests again.
            file->draining = file->done != file->queued || file->rest == Rest::Awake;
            if (!file->draining) return;
            Wake(*file); // a nap would keep the drain waiting for its end
        }
        WaitForSingleObject(file->progress.handle, INFINITE);
    }
}

bool JSpoolFileRead(JSpoolFile* file, std::uint64_t position, std::span<std::uint8_t> into) {
    if (!file->reading) return false;
    while (!into.empty()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD read = 0;
        if (!ReadFile(file->reading.handle, into.data(), static_cast<DWORD>(into.size()), &read, &at) || read == 0)
            return false;
        into = into.subspan(read);
        position += read;
    }
    return true;
}

const char* JSpoolFilePath(const JSpoolFile* file) { return file->path; }

std::uint64_t JSpoolFileSize(JSpoolFile* file) {
    LARGE_INTEGER size{};
    if (!file->reading || !GetFileSizeEx(file->reading.handle, &size)) return kJSpoolSizeUnknown;
    return static_cast<std::uint64_t>(size.QuadPart);
}

void JSpoolFileClose(JSpoolFile* file, bool remove) {
    if (!file) return;
    EndWriter(file);
    file->writing.Close();
    file->reading.Close();
    if (remove) DeleteFileW(JWideText(file->path).get());
    FreeSpoolFile(file);
}

std::uint64_t JMomentNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
}

void JFormatMoment(std::uint64_t moment, char* text, int size) {
    FILETIME utc{static_cast<DWORD>(moment), static_cast<DWORD>(moment >> 32)}, local;
    SYSTEMTIME t;
    if (size <= 0) return;
    text[0] = 0;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t)) return;
    // Wide and then UTF-8, as the alert's texts are: a locale's month
    // names need not fit the code page.
    wchar_t wide[128];
    const int date = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, wide, 127);
    if (date <= 0) return;
    wide[date - 1] = L' ';
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &t, nullptr, wide + date, 128 - date) <= 0)
        wide[date - 1] = 0;
    if (!JUtf8FromWide(wide, std::span<char>(text, static_cast<std::size_t>(size)))) text[0] = 0;
}
