/*
 * Waits on and signals the writer's work event, timing a sleep by unsigned tick difference, which
 * stays right when GetTickCount wraps to zero.
 */
#include "platform/files/spool_writer_rest.h"

void JSpoolWriterNap(HANDLE work, DWORD timeoutMs) { WaitForSingleObject(work, timeoutMs); }

DWORD JSpoolWriterSleep(HANDLE work, DWORD timeoutMs) {
    const DWORD from = GetTickCount();
    WaitForSingleObject(work, timeoutMs);
    return GetTickCount() - from;
}

void JSpoolWriterWake(HANDLE work) { SetEvent(work); }
