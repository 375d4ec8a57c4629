#include "tests/platform/file_write_limit.h"

#include "platform/files/file_disk_write.h"

namespace {

std::int64_t writeLimit = -1;

} // namespace

void SetFileWriteLimit(std::int64_t bytes) { writeLimit = bytes; }

// In place of the real one: the real disk, cut short at the limit.
BOOL JFileDiskWrite(HANDLE handle, const void* bytes, DWORD count, DWORD* wrote) {
    *wrote = 0;
    DWORD allowed = count;
    if (writeLimit >= 0 && writeLimit < static_cast<std::int64_t>(count)) allowed = static_cast<DWORD>(writeLimit);
    if (allowed == 0) return TRUE; // short, as a full disk's write ends
    const BOOL ok = WriteFile(handle, bytes, allowed, wrote, nullptr);
    if (writeLimit >= 0) writeLimit -= *wrote;
    return ok;
}
