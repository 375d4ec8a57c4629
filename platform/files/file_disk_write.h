// The documents' one way to the disk: a WriteFile of its own name, so that
// the Windows tests can link a disk that fills in its place and follow a
// save's failure path for real (kintavo.exe links this one).
#pragma once

#include <windows.h>

// WriteFile(handle, bytes, count, wrote, nullptr).
BOOL JFileDiskWrite(HANDLE handle, const void* bytes, DWORD count, DWORD* wrote);
