#include "platform/files/spool_writer_rest.h"

DWORD JSpoolWriterRest(HANDLE work, DWORD timeoutMs) { return WaitForSingleObject(work, timeoutMs); }

void JSpoolWriterWake(HANDLE work) { SetEvent(work); }
