/*
 * Passes one write through at the handle's file pointer; WriteAll loops over short writes.
 */
#include "platform/files/spool_disk_write.h"

BOOL JSpoolDiskWrite(HANDLE handle, const void* bytes, DWORD count, DWORD* wrote) {
    return WriteFile(handle, bytes, count, wrote, nullptr);
}
