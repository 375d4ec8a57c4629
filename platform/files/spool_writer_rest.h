// The spool writer thread's rests and wake-ups: the waits and the SetEvent
// on its work event under names of their own, so that the Windows tests can
// link ones that count and hold them, follow when the writer is woken, and
// say how long a sleep lasted (kintavo.exe links these).
#pragma once

#include <windows.h>

// A nap while records stream in: WaitForSingleObject(work, timeoutMs).
void JSpoolWriterNap(HANDLE work, DWORD timeoutMs);

// A sleep: WaitForSingleObject(work, timeoutMs); how long it lasted, in
// milliseconds.
DWORD JSpoolWriterSleep(HANDLE work, DWORD timeoutMs);

// Ends a nap or a sleep: SetEvent(work).
void JSpoolWriterWake(HANDLE work);
