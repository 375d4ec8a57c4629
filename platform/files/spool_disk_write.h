// The spool writer thread's one way to the disk: a WriteFile of its own
// name, so that the Windows tests can link a disk that fails in its place
// and follow the writer's failure path for real (kintavo.exe links this one).
#pragma once

#include <windows.h>

// WriteFile(handle, bytes, count, wrote, nullptr).
BOOL JSpoolDiskWrite(HANDLE handle, const void* bytes, DWORD count, DWORD* wrote);
