/*
 * Writes synchronously through WriteFile and hands its result back unchanged.
 */
#include "platform/files/file_disk_write.h"

BOOL JFileDiskWrite(HANDLE handle, const void* bytes, DWORD count, DWORD* wrote) {
    return WriteFile(handle, bytes, count, wrote, nullptr);
}
