// The spool writer thread's rests and wake-ups: a wait and a SetEvent of
// their own names on its work event, so that the Windows tests can link a
// pair that counts and holds them, and follow when the writer is woken and
// for how long it rests (kintavo.exe links these).
#pragma once

#include <windows.h>

// WaitForSingleObject(work, timeoutMs).
DWORD JSpoolWriterRest(HANDLE work, DWORD timeoutMs);

// SetEvent(work).
void JSpoolWriterWake(HANDLE work);
